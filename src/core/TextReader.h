#pragma once
// The line-oriented parser behind TextLoader.LoadText: one instance per text, so every load starts
// from a clean state (no block, position 0, line 1).
#include <string>
#include <string_view>

#include "core/DicEntry.h"

namespace rv {

class Dictionary;

class TextReader {
public:
    TextReader(std::string_view text, Dictionary& target, std::string_view textName);
    // Parses the whole text into the target; throws TextLoadError at the first fault. Entries
    // stored before the fault stay in the target.
    void Parse();

private:
    void ParseLine();
    bool LineContainsBegin() const;
    void ReadBlockStart();
    void ReadProperty(Dictionary& into);
    DicEntry ReadValue(int depth);
    DicEntry ReadScalar();
    DicEntry ReadList();
    DicEntry ReadDictionary(int depth);
    std::string_view ReadKey(bool stopAtColon);
    void Expect(std::string_view expected);
    void SkipWhite();
    void SkipLine();
    bool AtEnd() const { return pos_ >= text_.size(); }
    bool StartsWith(std::string_view prefix) const { return text_.substr(pos_, prefix.size()) == prefix; }
    [[noreturn]] void Fail(const std::string& message) const;

    std::string_view text_;
    Dictionary& target_;
    std::string textName_;
    std::string blockName_;
    DictionaryPtr blockDictionary_;
    size_t pos_ = 0;
    int line_ = 1;
};

}  // namespace rv
