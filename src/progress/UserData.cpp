#include "progress/UserData.h"

#include <exception>
#include <utility>
#include <vector>

#include "core/Data.h"
#include "core/Dictionary.h"
#include "core/GameData.h"
#include "core/TextLoadError.h"
#include "core/TextLoader.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "core/ArchiveData.h"

namespace rv {

namespace {

constexpr const char* kClass = "UserData";

UserData::CloudUpload& Upload() {
    static UserData::CloudUpload upload;
    return upload;
}

// A saved entry may replace a current one only when it has the same shape: the same tag, and for
// lists of a known element type, elements of that type.
bool Compatible(const DicEntry& current, const DicEntry& saved) {
    if (current.type != saved.type) return false;
    if (current.type != EntryType::LIST || current.l()->empty()) return true;
    EntryType element = current.l()->front().type;
    for (const DicEntry& e : *saved.l())
        if (e.type != element) return false;
    return true;
}

// The saved value where it fits the current one; a dictionary member by member, so one bad or
// missing member keeps its current value instead of losing the whole dictionary.
DicEntry Merge(const std::string& path, const DicEntry& current, const DicEntry& saved, bool& repaired) {
    if (current.type != EntryType::DICT) return saved;
    auto merged = std::make_shared<Dictionary>();
    const Dictionary& savedDict = *saved.d();
    for (const auto& [key, value] : *current.d()) {
        const DicEntry* s = savedDict.Find(key);
        if (s && Compatible(value, *s)) {
            std::string childPath = path;
            childPath.append(".").append(key);
            merged->Set(key, Merge(childPath, value, *s, repaired));
        } else {
            Log::Warning(kClass, Str("Loading: ", path, ".", key, s ? " has the wrong type" : " is missing",
                                     " in the loaded text; keeping the default"));
            merged->Set(key, value);
            repaired = true;
        }
    }
    // Members only the save knows are kept: dropping them would lose progress.
    for (const auto& [key, value] : savedDict)
        if (!merged->ContainsKey(key)) merged->Set(key, value);
    return DicEntry(merged);
}

// GameData shares the medal dictionary with Globals; after Globals' entry is replaced the share
// must follow it, or medal progress would go to a dictionary nobody saves.
void RebindMedals() {
    if (!Data::Globals) return;
    const DicEntry* medals = Data::Globals->Find("MedalProgression");
    GameData::medalProgression = medals && medals->type == EntryType::DICT ? medals->d() : nullptr;
}

PreferenceStore& Prefs() { return ArchiveData::GetInstance().store(); }

// Keeps the text that could not be taken whole, and lets any cloud copy win over what was rebuilt.
void KeepBackupAndYieldToCloud(const std::string& text) {
    PreferenceStore::Batch batch(Prefs());
    Prefs().SetString(UserData::kBackupKey, text);
    ArchiveData::GetInstance().SetLocalSavedVersion(0);
    Log::Warning(kClass, Str("Loading: kept the old text under \"", UserData::kBackupKey,
                             "\" and reset the saved-data version so a cloud copy wins"));
}

}  // namespace

void UserData::SetCloudUpload(CloudUpload upload) { Upload() = std::move(upload); }

bool UserData::Store(bool raiseVersion) {
    if (!Data::Globals) {
        Log::Error(kClass, "Saving: there are no global settings to save");
        return false;
    }
    std::string text;
    try {
        Data::CopyFromDataToGlobals();
        text = TextLoader::SaveText(*Data::Globals);
    } catch (const std::exception& e) {
        // The last good save stays in place; writing a text that would not read back loses more.
        Log::Error(kClass, Str("Saving failed, the stored progress is unchanged: ", e.what()));
        return false;
    }
    Log::Info(kClass, "Saved string:\n" + text);
    ArchiveData& archive = ArchiveData::GetInstance();
    PreferenceStore::Batch batch(archive.store());
    archive.store().SetString(kSaveKey, text);
    if (raiseVersion) archive.SetLocalSavedVersion(archive.GetLocalSavedVersion() + 1);
    return true;
}

bool UserData::Save(bool saveCloud) {
    if (saveCloud) return Store(true);
    if (!Store(false)) return false;
    if (!(Upload() && Upload()())) {
        ArchiveData& archive = ArchiveData::GetInstance();
        archive.SetLocalSavedVersion(archive.GetLocalSavedVersion() + 1);
        Log::Info(kClass, "Cloud upload not started; the local copy is marked newer for the next sync");
    }
    return true;
}

bool UserData::Save() { return Store(false); }

void UserData::Reset() {
    Prefs().DeleteKey(kSaveKey);
    Save();
    RebindMedals();
}

void UserData::Load() {
    std::string text = Prefs().GetString(kSaveKey, "");
    if (text.empty()) {
        Log::Info(kClass, "Loading: failed.");
        Reset();
        return;
    }
    Log::Info(kClass, "Loaded: \n" + text);

    Dictionary loaded;
    try {
        TextLoader::LoadText(text, loaded, kSaveKey);
    } catch (const TextLoadError& e) {
        Log::Error(kClass, Str("Loading: the saved text does not read: ", e.what(), "; continuing with defaults"));
        KeepBackupAndYieldToCloud(text);
        Reset();
        return;
    }

    const DicEntry* version = loaded.Find("VersionNumber");
    std::string found = version && version->type == EntryType::STRING ? version->s() : "(none)";
    bool sameVersion = found == Data::versionNumber;
    bool repaired = !sameVersion;
    if (!sameVersion)
        Log::Warning(kClass, "Loading: Version number did not match. Should be " + Data::versionNumber + " but is " + found);

    // What the entries were, to put back if the typed copy still fails.
    std::vector<std::pair<std::string, DicEntry>> before;
    for (const std::string& key : Data::saveList) {
        // Another version's number and key list describe that version; this build keeps its own.
        if (!sameVersion && (key == "VersionNumber" || key == "SaveList")) continue;
        const DicEntry* saved = loaded.Find(key);
        const DicEntry* current = Data::Globals->Find(key);
        if (!saved) {
            Log::Warning(kClass, "Loading: Property " + key + " not found in loaded text");
            repaired = true;
            continue;
        }
        if (current && !Compatible(*current, *saved)) {
            Log::Warning(kClass, "Loading: Property " + key + " has the wrong type in loaded text; keeping the default");
            repaired = true;
            continue;
        }
        if (current) before.emplace_back(key, *current);
        Data::Globals->Set(key, current ? Merge(key, *current, *saved, repaired) : *saved);
    }

    try {
        Data::CopyFromGlobalsToData();
    } catch (const std::exception& e) {
        Log::Error(kClass, Str("Loading: the saved values do not fit (", e.what(), "); continuing with defaults"));
        for (auto& [key, entry] : before) Data::Globals->Set(key, entry);
        Data::CopyFromGlobalsToData();
        KeepBackupAndYieldToCloud(text);
        Reset();
        return;
    }
    RebindMedals();
    if (repaired) {
        KeepBackupAndYieldToCloud(text);
        Save();
    }
}

}  // namespace rv
