#pragma once
// The table of localized texts of the current language, read from "Localization/" + language
// name (one "key = text" per line), and the elements that refresh when the language changes.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/Ref.h"

namespace rv {

class Resources;
class XLocalize;

class XLocalization {
public:
    XLocalization() = delete;

    static inline const std::string filePath = "Localization/";

    // Where language files are read from; the boot sets it, tests point it at their own folder.
    static void SetResources(const Resources* resources);
    // Loads a language from text directly (tests, tools); `name` only names it in log lines.
    static void LoadFromText(std::string_view text, std::string_view name);

    static const std::string& language();
    // Stores the language, loads its file, and refreshes every registered element.
    static void SetLanguage(const std::string& language);
    static bool localizationLoaded();

    // The text for `key`, or `key` itself when the table lacks it (or is not loaded yet).
    static std::string Get(const std::string& key);
    // As Get, and registers `element` to be refreshed on language changes.
    static std::string Get(XLocalize* element, const std::string& key);

    static size_t size();
    // Live registered elements (destroyed ones are dropped as they are found).
    static size_t registeredCount();
    // Back to the start state (tests).
    static void Reset();

private:
    static void Load();
    static void Refresh();
};

}  // namespace rv
