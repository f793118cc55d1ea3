#pragma once
// Reads and writes the game's line-oriented data texts (settings, shared content, saved progress)
// to and from data dictionaries.
#include <string>
#include <string_view>
#include <vector>

namespace rv {

class Dictionary;

class TextLoader {
public:
    // Never instantiated ("There's no need to create an instance of this class. Use
    // TextLoader.loadText instead."): the compiler refuses it.
    TextLoader() = delete;

    // Parses the whole text into `aVarDic`: its keys are replaced, other keys stay. Throws
    // TextLoadError (message, then the text's name and line) at the first fault.
    static void LoadText(std::string_view aTextFileData, Dictionary& aVarDic, std::string_view aTextName = "text");
    // The text of the keys listed in the dictionary's own "SaveList" entry.
    static std::string SaveText(const Dictionary& aVarDic);
    // The text of the listed top-level keys, one "key value" line each, ended by CR LF. Missing
    // keys are logged and skipped; throws TextSaveError for a value that would not read back.
    static std::string SaveText(const Dictionary& aVarDic, const std::vector<std::string>& aSaveList);
};

}  // namespace rv
