/*
 * Builds the save text in out_, one "key value" line for each listed key that is found, in list
 * order. Write checks the key, WriteValue recurses through lists and dictionaries, and the string
 * and float helpers keep a value from changing its type when TextReader loads it. The checks
 * mirror the characters at which the reader stops, so a change to the format has to be made on
 * both sides. A refused value throws out of Write, and no partial text is returned.
 */
#include "core/TextWriter.h"

#include <charconv>
#include <cmath>

#include "core/Dictionary.h"
#include "core/ScalarText.h"
#include "core/TextSaveError.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"

namespace rv {
namespace {
bool HasAny(std::string_view text, std::string_view chars) { return text.find_first_of(chars) != std::string_view::npos; }
}  // namespace

std::string TextWriter::Write(const Dictionary& dictionary, const std::vector<std::string>& keys) {
    // An earlier call that threw may have left a partial text here, and the move at the end of a
    // successful one leaves the string unspecified.
    out_.clear();
    for (const std::string& key : keys) {
        const DicEntry* entry = dictionary.Find(key);
        if (!entry) {
            Log::Error("TextLoader", "TextLoader::saveText, property " + key +
                                         " was not found in given dictionary! Saving of this property is skipped.");
            continue;
        }
        CheckTopKey(key);
        // Remembered so that the check below covers the whole line. "_Begin" in the key, in a
        // member key or in a string deep inside the value would mislead the reader equally.
        size_t lineStart = out_.size();
        out_ += key;
        out_ += ' ';
        WriteValue(*entry, key, ListPosition::None);
        // Outside a block the reader takes any line holding "_Begin" for a block start.
        if (std::string_view(out_).substr(lineStart).find("_Begin") != std::string_view::npos)
            throw TextSaveError("TextLoader::saveText, property " + key +
                                " cannot be written: its line would hold \"_Begin\" and read back as a block start.");
        out_ += "\r\n";
    }
    return std::move(out_);
}

// The reader ends a key at white space, a comma or a line end, and takes a line that starts with
// "//" for a comment. Colons are allowed here because they end only member keys.
void TextWriter::CheckTopKey(const std::string& key) {
    if (key.empty() || HasAny(key, " \t,\r\n") || key.find("//") != std::string::npos)
        throw TextSaveError("TextLoader::saveText, the key \"" + key +
                            "\" cannot be written: keys must be non-empty without spaces, tabs, commas, line ends or \"//\".");
}

// A colon would split the key early: member "a:b" with value 1 would load as "a" with value "b:1".
void TextWriter::CheckMemberKey(const std::string& key, std::string_view path) {
    if (key.empty() || HasAny(key, ": \t,\r\n"))
        throw TextSaveError(Str("TextLoader::saveText, the dictionary key \"", key, "\" in ", path,
                                " cannot be written: keys must be non-empty without colons, spaces, tabs, commas or line ends."));
}

// The path serves error messages only and grows by one name per dictionary level, as in
// "Player.hp". The list position is None outside a list, First directly after "[" and Later for
// the other items; WriteString needs First to protect a leading "#".
void TextWriter::WriteValue(const DicEntry& entry, std::string_view path, ListPosition inList) {
    switch (entry.type) {
        case EntryType::BOOL: out_ += entry.b() ? "true" : "false"; return;
        case EntryType::INT: out_ += std::to_string(entry.i()); return;
        case EntryType::FLOAT: WriteFloat(entry.f(), path); return;
        case EntryType::STRING: WriteString(entry.s(), path, inList == ListPosition::First); return;
        case EntryType::LIST: {
            // The reader takes only single values in a list; a container there would not load again.
            if (inList != ListPosition::None) throw TextSaveError(Str("TextLoader::saveText, ", path, " holds a list or dictionary inside a list, which cannot be read back."));
            out_ += '[';
            bool first = true;
            for (const DicEntry& item : *entry.l()) {
                if (!first) out_ += ',';
                WriteValue(item, path, first ? ListPosition::First : ListPosition::Later);
                first = false;
            }
            out_ += ']';
            return;
        }
        case EntryType::DICT: {
            if (inList != ListPosition::None) throw TextSaveError(Str("TextLoader::saveText, ", path, " holds a list or dictionary inside a list, which cannot be read back."));
            const Dictionary& members = *entry.d();
            // Written as "[]", an empty dictionary would load as an empty list.
            if (members.empty()) throw TextSaveError("Attempted to write an empty dictionary, this is currently not possible.");
            out_ += '[';
            bool first = true;
            for (const auto& [key, value] : members) {
                CheckMemberKey(key, path);
                if (!first) out_ += ',';
                first = false;
                out_ += '#';
                out_ += key;
                out_ += ':';
                // Members pass None even though they stand inside brackets, because a member's
                // value may itself be a list or a dictionary.
                WriteValue(value, Str(path, ".", key), ListPosition::None);
            }
            out_ += ']';
            return;
        }
    }
    throw TextSaveError(Str("TextLoader::saveText, ", path, " has an unknown entry type."));
}

// Finds the first reason why the reader would not return the same string, and throws with it. For
// example "a,b" would come back as "a", "[x" would be parsed as a list, and "12" would become a
// number. Strings have no quotes or escapes in this format, so such values are refused rather than
// altered.
void TextWriter::WriteString(const std::string& value, std::string_view path, bool firstInList) {
    const char* reason = nullptr;
    if (value.empty())
        reason = "it is empty";
    else if (HasAny(value, ",]\r\n") || value.find("//") != std::string::npos)
        reason = "it holds \",\", \"]\", \"//\" or a line end";
    else if (value.front() == '[')
        reason = "it begins with \"[\"";
    else if (value.front() == ' ' || value.front() == '\t' || value.back() == ' ' || value.back() == '\t')
        reason = "it begins or ends with white space";
    else if (ScalarText::IsInt(value) || ScalarText::IsFloat(value) || ScalarText::IsBool(value))
        reason = "it would read back as a number or a bool";
    else if (firstInList && value.front() == '#')
        reason = "as the first list element beginning with \"#\" it would read back as a dictionary";
    if (reason)
        throw TextSaveError(Str("TextLoader::saveText, the string \"", value, "\" of ", path, " cannot be written: ", reason, "."));
    out_ += value;
}

void TextWriter::WriteFloat(float value, std::string_view path) {
    if (!std::isfinite(value))
        throw TextSaveError(Str("TextLoader::saveText, the float of ", path, " is not finite and cannot be written."));
    // The shortest text that reads back to the same float; exponent forms ("1e+07") read back
    // as floats, so ".0" is added only to plain whole numbers.
    char buffer[64];
    // std::to_chars ignores the locale, so the decimal sign is a point on every system. The buffer
    // is larger than the shortest form of any float, so the error code is not examined.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)error;
    std::string_view text(buffer, static_cast<size_t>(end - buffer));
    out_ += text;
    // 7.0f comes out as "7" and would load as an INT; with the suffix it is "7.0" and stays a
    // FLOAT.
    if (text.find_first_of(".eE") == std::string_view::npos) out_ += ".0";
}

}  // namespace rv
