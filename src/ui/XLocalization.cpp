/*
 * Keeps one shared table of texts and the list of elements that show them. SetLanguage drives the
 * whole path: Load reads the file, LoadFromText parses it into the dictionary, and Refresh calls
 * LoadKey on the registered elements, which fetch their texts through Get again. Elements enter
 * the list by that same Get, so nothing has to register separately. Until a load succeeds, lookups
 * hand back the key itself.
 */
#include "ui/XLocalization.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Utf8.h"
#include "platform/scene/Resources.h"
#include "ui/XLocalize.h"

namespace rv {

namespace {

constexpr const char* kClass = "Localization";
constexpr std::string_view kSeparator = " = ";

struct Table {
    const Resources* resources = nullptr;
    std::string currentLanguage = "Example";
    std::unordered_map<std::string, std::string> dictionary;
    bool loaded = false;
    std::vector<Ref<XLocalize>> elements;
};

// The table is built on first use, so it is ready even when called during the start-up of other
// static objects.
Table& State() {
    static Table table;
    return table;
}

// Turns the two characters backslash and n into a real line break, since an entry has to fit on
// one line of the file. Other backslashes, including one at the very end, pass through unchanged.
std::string ExpandLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

void DropDeadElements(Table& t) {
    t.elements.erase(std::remove_if(t.elements.begin(), t.elements.end(), [](const Ref<XLocalize>& e) { return !e; }),
                     t.elements.end());
}

}  // namespace

void XLocalization::SetResources(const Resources* resources) { State().resources = resources; }

const std::string& XLocalization::language() { return State().currentLanguage; }
bool XLocalization::localizationLoaded() { return State().loaded; }
size_t XLocalization::size() { return State().dictionary.size(); }

size_t XLocalization::registeredCount() {
    DropDeadElements(State());
    return State().elements.size();
}

// Forgets the language, texts and registered elements but keeps the resources pointer, so a
// language can be loaded again without another SetResources.
void XLocalization::Reset() {
    Table& t = State();
    const Resources* keep = t.resources;
    t = Table{};
    t.resources = keep;
}

void XLocalization::SetLanguage(const std::string& language) {
    Table& t = State();
    t.currentLanguage = language;
    // Cleared first because Load returns early when the file is missing; lookups then give keys,
    // and the refresh below still replaces the old language's texts on screen.
    t.loaded = false;
    Load();
    Refresh();
}

void XLocalization::Load() {
    Table& t = State();
    t.dictionary.clear();
    std::string path = filePath + t.currentLanguage;
    std::optional<std::string> text;
    // Language files are text resources: the name plus ".txt" on disk.
    if (t.resources) text = t.resources->ReadText(path + ".txt");
    if (!text) {
        Log::Warning(kClass, "Localization not found: " + path);
        return;
    }
    LoadFromText(*text, path);
}

void XLocalization::LoadFromText(std::string_view text, std::string_view name) {
    Table& t = State();
    t.dictionary.clear();
    // Left in place, the mark would become part of the first key and that entry would not be
    // found.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark from an editor
    int lineNumber = 0;
    size_t start = 0;
    // The <= lets an empty last piece through after a final line break; it counts as a blank line
    // and is skipped silently. At the end of the text, start becomes size + 1 and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // files saved with CR LF
        // Only the first separator splits: a text may itself contain " = ".
        size_t at = line.find(kSeparator);
        if (at == std::string_view::npos) {
            if (line.find_first_not_of(" \t") != std::string_view::npos)
                Log::Warning(kClass, Str("Skipping line ", lineNumber, " of ", name, ": no \" = \" in it"));
            continue;
        }
        // "Title = A = B" gives the key "Title" and the value "A = B". Further spaces around the
        // separator stay in the key or value.
        std::string key(line.substr(0, at));
        std::string value = ExpandLineBreaks(line.substr(at + kSeparator.size()));
        // Repair comes before the duplicate check, because two different damaged keys can become
        // equal once repaired.
        if (!Utf8::IsValid(line)) {
            Log::Warning(kClass, Str("Line ", lineNumber, " of ", name, " is not valid UTF-8 (the file must be saved as UTF-8); its bad bytes show as \"\xEF\xBF\xBD\""));
            key = Utf8::Repaired(key);
            value = Utf8::Repaired(value);
        }
        // The first entry of a key wins; later ones are logged and dropped.
        if (t.dictionary.count(key)) {
            Log::Warning(kClass, "Identical keys (" + key + ") found while loading localization");
            continue;
        }
        t.dictionary.emplace(std::move(key), std::move(value));
    }
    t.loaded = true;
}

void XLocalization::Refresh() {
    Table& t = State();
    DropDeadElements(t);
    // Refreshing re-registers the elements; work on a copy so the list may change meanwhile.
    std::vector<Ref<XLocalize>> elements = t.elements;
    // The check on each element matters because an earlier LoadKey in this loop may have led to
    // its destruction.
    for (const Ref<XLocalize>& e : elements)
        if (e) e->LoadKey();
}

std::string XLocalization::Get(const std::string& key) {
    Table& t = State();
    if (!t.loaded) {
        Log::Warning(kClass, "Localization hasn't been loaded yet.");
        return key;
    }
    auto it = t.dictionary.find(key);
    return it == t.dictionary.end() ? key : it->second;
}

std::string XLocalization::Get(XLocalize* element, const std::string& key) {
    Table& t = State();
    // Registration comes before the loaded check, so an element that asks too early still gets its
    // text at the next SetLanguage. The search keeps it in the list once, although every refresh
    // passes through here again.
    if (element) {
        DropDeadElements(t);
        bool known = std::any_of(t.elements.begin(), t.elements.end(), [element](const Ref<XLocalize>& e) { return e == element; });
        if (!known) t.elements.emplace_back(element);
    }
    if (!t.loaded) {
        Log::Warning(kClass, "Localization hasn't been loaded yet.");
        return key;
    }
    auto it = t.dictionary.find(key);
    if (it == t.dictionary.end()) {
        Log::Warning(kClass, "Could not find the key " + key);
        return key;
    }
    return it->second;
}

}  // namespace rv
