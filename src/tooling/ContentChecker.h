#pragma once
// Checks the two shipped data texts against every key the game reads at start-up and every
// shared section it looks up, and reports all faults at once (not just the first).
#include <string>
#include <string_view>
#include <vector>

#include "core/EntryType.h"

namespace rv {

class Dictionary;

class ContentChecker {
public:
    struct Requirement {
        std::string section;  // "" for a top-level key
        std::string key;
        EntryType tag;
    };

    // Parse faults, missing keys and wrong tags of both texts; empty when both are good.
    static std::vector<std::string> CheckTexts(std::string_view globalsText, std::string_view sharedText,
                                               std::string_view globalsName = "Globals.txt",
                                               std::string_view sharedName = "Shared.txt");
    // Every key of the global key tables, "MedalProgression", and a save list that names existing
    // keys and writes a text that reads back unchanged.
    static std::vector<std::string> CheckGlobals(const Dictionary& globals, std::string_view name);
    static std::vector<std::string> CheckShared(const Dictionary& shared, std::string_view name);
    // The shared sections and keys the game looks up; content kinds add theirs here.
    static const std::vector<Requirement>& SharedRequirements();
    // Every pick-up that characters and destructibles drop must exist.
    static void CheckDropLists(const Dictionary& shared, std::string_view name, std::vector<std::string>& faults);
    // The map's "MapIcons" section: each entry needs "prefab" (STRING), "scale" (FLOAT) and
    // "minimapIcon" (BOOL).
    static void CheckMapIcons(const Dictionary& aShared, std::string_view aName, std::vector<std::string>& aFaults);
};

}  // namespace rv
