/*
 * Checks the two content dictionaries, the globals and the shared game data, and gathers what is
 * wrong as readable sentences instead of stopping at the first fault. CheckTexts parses both texts
 * and hands them to CheckGlobals and CheckShared, which test required keys through Require and
 * then run narrower checks that append to the same list. An empty result means no check had
 * anything to report. The narrower checks pass silently over a shared section that is absent or of
 * the wrong type, so they depend on SharedRequirements naming that section.
 */
#include "tooling/ContentChecker.h"

#include <exception>

#include "core/Data.h"
#include "core/Dictionary.h"
#include "core/GameData.h"
#include "core/TextLoader.h"
#include "platform/core/Str.h"
#include "progress/MedalsBaseManager.h"
#include "progress/ShopItemManager.h"

namespace rv {
namespace {
// Adds at most one fault per call: either the key is missing or its type differs. Types must match
// exactly, with no conversion tried. `where` only prefixes the message.
void Require(const Dictionary& dictionary, const std::string& key, EntryType tag, const std::string& where,
             std::vector<std::string>& faults) {
    const DicEntry* entry = dictionary.Find(key);
    if (!entry) {
        faults.push_back(Str(where, ": missing key \"", key, "\" (", EntryTypeName(tag), ")"));
        return;
    }
    if (entry->type != tag)
        faults.push_back(Str(where, ": key \"", key, "\" is ", EntryTypeName(entry->type), " but must be ", EntryTypeName(tag)));
}

// A missing key or a non-list returns silently, because CheckGlobals calls Require on the same key
// just before and has reported it. An empty list passes. Positions count from 0, so a bad third
// item is reported as element 2.
void RequireStringList(const Dictionary& dictionary, const std::string& key, const std::string& where,
                       std::vector<std::string>& faults) {
    const DicEntry* entry = dictionary.Find(key);
    if (!entry || entry->type != EntryType::LIST) return;
    const EntryList& items = *entry->l();
    for (size_t k = 0; k < items.size(); ++k)
        if (items[k].type != EntryType::STRING)
            faults.push_back(Str(where, ": element ", k, " of \"", key, "\" is ", EntryTypeName(items[k].type), " but must be STRING"));
}
}  // namespace

// The table is built on the first call and shared by reference afterwards. A row with an empty
// section asks for a top-level key; otherwise the key is looked up inside that section. A section
// used by a keyed row needs its own top-level row too, or its absence would go unreported.
const std::vector<ContentChecker::Requirement>& ContentChecker::SharedRequirements() {
    static const std::vector<Requirement> requirements = [] {
        std::vector<Requirement> r;
        for (const char* section : {"Cameras", "CameraMouseSettings", "AmbientStyle", "SoundSet", "Misc", "Characters",
                                    "CharactersAIData", "Weapons", "Projectiles", "Impacts", "Explosives", "Explosions",
                                    "AreaDamage", "Destructibles", "Vehicles", "CarSettings", "CarSoundSettings",
                                    "TankSettings", "HelicopterSettings", "PlaneSettings", "TurretSettings", "Missions",
                                    "Spawners", "PickUps", "MapIcons", "ShopItems", "Medals"})
            r.push_back({"", section, EntryType::DICT});
        r.push_back({"Misc", "MusicVolume", EntryType::FLOAT});
        r.push_back({"Misc", "MusicPauseVolume", EntryType::FLOAT});
        // Sets and styles the code asks for by name.
        r.push_back({"Cameras", "Default", EntryType::DICT});
        r.push_back({"CameraMouseSettings", "Default", EntryType::DICT});
        for (const char* style : {"Level1", "Level3", "Level6"}) r.push_back({"AmbientStyle", style, EntryType::DICT});
        r.push_back({"SoundSet", "Default", EntryType::DICT});
        r.push_back({"Destructibles", "Default", EntryType::DICT});
        // Both ends count, so this adds 30 rows, Mission1 to Mission30.
        for (int mission = 1; mission <= 30; ++mission) r.push_back({"Missions", Str("Mission", mission), EntryType::DICT});
        return r;
    }();
    return requirements;
}

std::vector<std::string> ContentChecker::CheckGlobals(const Dictionary& globals, std::string_view name) {
    std::vector<std::string> faults;
    std::string where(name);
    for (const auto* keys : {&Data::Keys(), &GameData::Keys()})
        for (const GlobalKey& key : *keys) {
            Require(globals, key.key, key.tag(), where, faults);
            if (key.tag() == EntryType::LIST) RequireStringList(globals, key.key, where, faults);
        }
    Require(globals, "MedalProgression", EntryType::DICT, where, faults);
    // This key is optional: its absence is no fault, only a wrong type is.
    if (const DicEntry* base = globals.Find("BasePath"); base && base->type != EntryType::STRING)
        faults.push_back(where + ": key \"BasePath\" must be STRING when present");

    const DicEntry* saveList = globals.Find("SaveList");
    // Without a usable list there is nothing to write and read back, so the faults found so far
    // are returned.
    if (!saveList || saveList->type != EntryType::LIST) return faults;
    std::vector<std::string> saved;
    for (const DicEntry& key : *saveList->l()) {
        if (key.type != EntryType::STRING) continue;
        if (!globals.ContainsKey(key.s())) faults.push_back(Str(where, ": SaveList names \"", key.s(), "\", which is not a key"));
        // A name that is not a key is still passed on to SaveText; the comparison below skips it,
        // so it is not reported a second time there.
        saved.push_back(key.s());
    }
    // The save must survive a write and a read, or the player's progress would not come back.
    try {
        // Reading into a fresh dictionary means a value lost in writing shows up as missing
        // instead of being covered by the original.
        Dictionary reloaded;
        TextLoader::LoadText(TextLoader::SaveText(globals, saved), reloaded, "the saved text");
        for (const std::string& key : saved)
            if (globals.ContainsKey(key) && !(reloaded.ContainsKey(key) && reloaded.Get(key) == globals.Get(key)))
                faults.push_back(Str(where, ": \"", key, "\" does not read back unchanged after saving"));
    } catch (const std::exception& e) {
        // An exception ends the comparison and becomes one more fault; those collected earlier are
        // kept.
        faults.push_back(Str(where, ": the saved keys cannot be written and read back: ", e.what()));
    }
    return faults;
}

std::vector<std::string> ContentChecker::CheckShared(const Dictionary& shared, std::string_view name) {
    std::vector<std::string> faults;
    for (const Requirement& r : SharedRequirements()) {
        if (r.section.empty()) {
            Require(shared, r.key, r.tag, std::string(name), faults);
            continue;
        }
        const DicEntry* section = shared.Find(r.section);
        if (!section || section->type != EntryType::DICT) continue;  // reported as a section fault
        // With the name "shared", a missing volume reads: shared section Misc: missing key
        // "MusicVolume", followed by the wanted type in brackets.
        Require(*section->d(), r.key, r.tag, Str(name, " section ", r.section), faults);
    }
    // These run even when faults were already found, so each has to cope with incomplete sections.
    CheckDropLists(shared, name, faults);
    ShopItemManager::CheckCatalogue(shared, name, faults);
    CheckMapIcons(shared, name, faults);
    MedalsBaseManager::CheckContent(shared, name, faults);
    return faults;
}

void ContentChecker::CheckMapIcons(const Dictionary& aShared, std::string_view aName, std::vector<std::string>& aFaults) {
    const DicEntry* icons = aShared.Find("MapIcons");
    if (!icons || icons->type != EntryType::DICT) return;  // reported as a section fault
    const std::pair<const char*, EntryType> keys[] = {
        {"prefab", EntryType::STRING}, {"scale", EntryType::FLOAT}, {"minimapIcon", EntryType::BOOL}};
    for (const auto& [name, entry] : *icons->d()) {
        const std::string where = Str(aName, " section MapIcons: \"", name, "\"");
        if (entry.type != EntryType::DICT) {
            aFaults.push_back(where + " must be a record");
            // The fields can only be looked up in a DICT, so a malformed icon gets this one fault
            // and the next icon is checked.
            continue;
        }
        for (const auto& [key, tag] : keys) {
            const DicEntry* value = entry.d()->Find(key);
            // Absent and wrongly typed fields share one message, so a single icon can add up to
            // three faults.
            if (!value || value->type != tag) aFaults.push_back(Str(where, " needs ", EntryTypeName(tag), " \"", key, "\""));
        }
    }
}

void ContentChecker::CheckDropLists(const Dictionary& shared, std::string_view name, std::vector<std::string>& faults) {
    // What breaks or dies drops pick-ups by name; a name with no "PickUps" entry would drop nothing.
    const DicEntry* pickUps = shared.Find("PickUps");
    // With no pick-up table to compare against, every ordinary drop name would look unknown and
    // bury the real fault.
    if (!pickUps || pickUps->type != EntryType::DICT) return;
    for (const char* sectionName : {"Characters", "Destructibles"}) {
        const DicEntry* section = shared.Find(sectionName);
        if (!section || section->type != EntryType::DICT) continue;
        for (const auto& [entry, record] : *section->d()) {
            if (record.type != EntryType::DICT) continue;
            const DicEntry* list = record.d()->Find("pickUps");
            // A record without a drop list is accepted.
            if (!list || list->type != EntryType::LIST) continue;
            for (const DicEntry& drop : *list->l()) {
                if (drop.type != EntryType::STRING) continue;
                const std::string& word = drop.s();
                // "Random" and "None" are accepted without an entry of their own. A list of
                // "None", "Random" and "Cash" with no "Cash" entry therefore gives one fault, for
                // "Cash".
                if (word == "Random" || word == "None" || pickUps->d()->ContainsKey(word)) continue;
                faults.push_back(Str(name, " section ", sectionName, ": \"", entry, "\" drops \"", word,
                                     "\", which has no PickUps entry"));
            }
        }
    }
}

// Each text has its own try block, so globals that fail to parse do not keep the shared text from
// being checked. Globals faults come first in the result.
std::vector<std::string> ContentChecker::CheckTexts(std::string_view globalsText, std::string_view sharedText,
                                                    std::string_view globalsName, std::string_view sharedName) {
    std::vector<std::string> faults;
    Dictionary globals, shared;
    try {
        TextLoader::LoadText(globalsText, globals, globalsName);
        for (std::string& f : CheckGlobals(globals, globalsName)) faults.push_back(std::move(f));
    } catch (const std::exception& e) {
        // A text that fails to load adds the exception's message, and its content checks are not
        // run.
        faults.push_back(e.what());
    }
    try {
        TextLoader::LoadText(sharedText, shared, sharedName);
        for (std::string& f : CheckShared(shared, sharedName)) faults.push_back(std::move(f));
    } catch (const std::exception& e) {
        faults.push_back(e.what());
    }
    return faults;
}

}  // namespace rv
