/*
 * Hands each load to a fresh reader and each save to a fresh writer, so no parse position or
 * output buffer carries over from one call to the next.
 */
#include "core/TextLoader.h"

#include "core/Dictionary.h"
#include "core/TextReader.h"
#include "core/TextSaveError.h"
#include "core/TextWriter.h"

namespace rv {

void TextLoader::LoadText(std::string_view aTextFileData, Dictionary& aVarDic, std::string_view aTextName) {
    TextReader(aTextFileData, aVarDic, aTextName).Parse();
}

std::string TextLoader::SaveText(const Dictionary& aVarDic) {
    // The list is itself written only if it names "SaveList" among its own items.
    const DicEntry* saveList = aVarDic.Find("SaveList");
    if (!saveList) throw TextSaveError("TextLoader::saveText, no save list was given or found");
    std::vector<std::string> keys;
    for (const DicEntry& key : *saveList->l()) keys.push_back(key.s());
    return SaveText(aVarDic, keys);
}

std::string TextLoader::SaveText(const Dictionary& aVarDic, const std::vector<std::string>& aSaveList) {
    return TextWriter().Write(aVarDic, aSaveList);
}

}  // namespace rv
