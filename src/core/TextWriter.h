#pragma once
// The writer behind TextLoader.SaveText: the text form of chosen top-level keys, one per line.
// It refuses any value the reader would not give back unchanged.
#include <string>
#include <string_view>
#include <vector>

namespace rv {

class Dictionary;
class DicEntry;

class TextWriter {
public:
    std::string Write(const Dictionary& dictionary, const std::vector<std::string>& keys);

private:
    enum class ListPosition { None, First, Later };
    void WriteValue(const DicEntry& entry, std::string_view path, ListPosition inList);
    void WriteString(const std::string& value, std::string_view path, bool firstInList);
    void WriteFloat(float value, std::string_view path);
    static void CheckTopKey(const std::string& key);
    static void CheckMemberKey(const std::string& key, std::string_view path);

    std::string out_;
};

}  // namespace rv
