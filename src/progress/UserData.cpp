#include "progress/UserData.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "core/Data.h"
#include "core/Dictionary.h"
#include "core/GameData.h"
#include "core/TextLoadError.h"
#include "core/TextSaveError.h"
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
// One backup, never larger than a save may be: a monster value is not kept whole for ever.
void KeepBackupAndYieldToCloud(const std::string& text) {
    PreferenceStore::Batch batch(Prefs());
    Prefs().SetString(UserData::kBackupKey, text.substr(0, UserData::kMaxTextBytes));
    if (text.size() > UserData::kMaxTextBytes)
        Log::Warning(kClass, Str("Loading: only the first ", UserData::kMaxTextBytes, " of ", text.size(),
                                 " bytes are kept in the backup"));
    ArchiveData::GetInstance().SetLocalSavedVersion(0);
    Log::Warning(kClass, Str("Loading: kept the old text under \"", UserData::kBackupKey,
                             "\" and reset the saved-data version so a cloud copy wins"));
}

// A backup left by an older build may be of any size.
void TrimBackup() {
    if (Prefs().TypeOf(UserData::kBackupKey) != PreferenceStore::ValueType::String) return;
    std::string backup = Prefs().GetString(UserData::kBackupKey);
    if (backup.size() <= UserData::kMaxTextBytes) return;
    Log::Warning(kClass, Str("Loading: the backup of ", backup.size(), " bytes is cut to ", UserData::kMaxTextBytes));
    Prefs().SetString(UserData::kBackupKey, backup.substr(0, UserData::kMaxTextBytes));
}

// Why the writer would refuse the entry under `key`; empty when it writes.
std::string Unwritable(const std::string& key, const DicEntry& entry) {
    Dictionary one;
    one.Set(key, entry);
    try {
        TextLoader::SaveText(one, {key});
    } catch (const TextSaveError& e) {
        return e.what();
    }
    return "";
}

bool TooLong(const DicEntry& entry) { return entry.type == EntryType::STRING && entry.s().size() > UserData::kMaxStringBytes; }

// Lists, dictionaries and strings no save of this game comes near in size: cut or dropped (the
// whole text goes to the backup), so a hostile or damaged save cannot stall the start.
bool CapSizes(const std::string& path, DicEntry& entry) {
    bool capped = false;
    if (entry.type == EntryType::LIST) {
        EntryList& list = *entry.l();
        if (list.size() > UserData::kMaxItems) {
            Log::Warning(kClass, Str("Loading: ", path, " holds ", list.size(), " items; keeping the first ", UserData::kMaxItems));
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(UserData::kMaxItems), list.end());
            capped = true;
        }
        for (DicEntry& item : list) capped |= CapSizes(path, item);
        std::erase_if(list, TooLong);
    } else if (entry.type == EntryType::DICT) {
        Dictionary& members = *entry.d();
        if (members.size() > UserData::kMaxItems) {
            Log::Warning(kClass, Str("Loading: ", path, " holds ", members.size(), " members; keeping the first ", UserData::kMaxItems));
            auto kept = std::make_shared<Dictionary>();
            for (const auto& [key, value] : members) {
                if (kept->size() == UserData::kMaxItems) break;
                kept->Set(key, value);
            }
            entry.SetD(kept);
            capped = true;
        }
        std::vector<std::string> dropped;
        for (auto& [key, value] : *entry.d()) {
            capped |= CapSizes(Str(path, ".", key), value);
            if (TooLong(value)) dropped.push_back(key);
        }
        for (const std::string& key : dropped) entry.d()->Remove(key);
    } else if (entry.type == EntryType::STRING && entry.s().size() > UserData::kMaxStringBytes) {
        Log::Warning(kClass, Str("Loading: ", path, " is a text of ", entry.s().size(), " bytes; keeping the default"));
        capped = true;
    }
    return capped;
}

// Values no play can produce (negative cash, missions that do not exist) are brought into range;
// the caller keeps the text as it was in the backup.
bool ClampRanges() {
    bool changed = false;
    auto clampInt = [&changed](const char* name, int32_t& value, int32_t low, int32_t high) {
        int32_t clamped = std::clamp(value, low, high);
        if (clamped == value) return;
        Log::Warning(kClass, Str("Loading: ", name, " ", value, " is out of range; set to ", clamped));
        value = clamped;
        changed = true;
    };
    auto clampFloat = [&changed](const char* name, float& value, float low, float high, float fallback) {
        float clamped = std::isnan(value) ? fallback : std::clamp(value, low, high);
        if (clamped == value) return;
        Log::Warning(kClass, Str("Loading: ", name, " ", value, " is out of range; set to ", clamped));
        value = clamped;
        changed = true;
    };
    const DicEntry* missions = Data::Shared ? Data::Shared->Find("Missions") : nullptr;
    int32_t lastMission = missions && missions->type == EntryType::DICT && !missions->d()->empty()
                              ? static_cast<int32_t>(missions->d()->size())
                              : std::max(1, GameData::loopMissionsAt);
    clampInt("Cash", GameData::cash, 0, std::numeric_limits<int32_t>::max());
    clampInt("Highscore", GameData::highscore, 0, std::numeric_limits<int32_t>::max());
    clampInt("UnlockedMissions", GameData::unlockedMissions, 1, lastMission);
    clampInt("Mission", GameData::mission, 1, lastMission);
    clampInt("FullScreenWidth", Data::fullScreenWidth, 320, 16384);
    clampInt("FullScreenHeight", Data::fullScreenHeight, 240, 16384);
    clampFloat("SFXVolume", Data::sfxVolume, 0.0f, 1.0f, 1.0f);
    clampFloat("MusicVolume", Data::musicVolume, 0.0f, 1.0f, 1.0f);
    clampFloat("MouseSensitivity", GameData::mouseSensitivity, 0.05f, 20.0f, 1.0f);
    return changed;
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
    if (raiseVersion) {
        archive.SetLocalSavedVersion(archive.GetLocalSavedVersion() + 1);
        archive.SetCloudUploadPending(true);
    }
    return true;
}

bool UserData::Save(bool saveCloud) {
    if (saveCloud) return Store(true);
    if (!Store(false)) return false;
    if (!(Upload() && Upload()())) {
        ArchiveData& archive = ArchiveData::GetInstance();
        PreferenceStore::Batch batch(archive.store());
        archive.SetLocalSavedVersion(archive.GetLocalSavedVersion() + 1);
        archive.SetCloudUploadPending(true);
        Log::Info(kClass, "Cloud upload not started; the local copy is marked for upload at the next sign-in");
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
    TrimBackup();
    std::optional<PreferenceStore::ValueType> stored = Prefs().TypeOf(kSaveKey);
    if (!stored) {
        Log::Info(kClass, "Loading: there is no saved progress yet; a new game starts.");
        Reset();
        return;
    }
    if (*stored != PreferenceStore::ValueType::String) {
        Log::Error(kClass, "Loading: the saved progress is not a text; continuing with defaults");
        KeepBackupAndYieldToCloud(*stored == PreferenceStore::ValueType::Int ? std::to_string(Prefs().GetInt(kSaveKey))
                                                                              : Str(Prefs().GetFloat(kSaveKey)));
        Reset();
        return;
    }
    std::string text = Prefs().GetString(kSaveKey, "");
    if (text.empty()) {
        Log::Info(kClass, "Loading: the saved progress is empty; a new game starts.");
        Reset();
        return;
    }
    if (text.size() > kMaxTextBytes) {
        Log::Error(kClass, Str("Loading: the saved text is ", text.size(), " bytes, more than any save of this game; continuing with defaults"));
        KeepBackupAndYieldToCloud(text);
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
        DicEntry* saved = loaded.Find(key);
        const DicEntry* current = Data::Globals->Find(key);
        if (saved && CapSizes(key, *saved)) {
            repaired = true;
            if (TooLong(*saved)) continue;
        }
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
        DicEntry merged = current ? Merge(key, *current, *saved, repaired) : *saved;
        // A value the writer refuses would make every later save of this run fail, and the text
        // would be repaired again on every start.
        if (std::string why = Unwritable(key, merged); !why.empty()) {
            Log::Warning(kClass, Str("Loading: Property ", key, " could not be saved again (", why, "); keeping the default"));
            repaired = true;
            continue;
        }
        if (current) before.emplace_back(key, *current);
        Data::Globals->Set(key, std::move(merged));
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
    if (ClampRanges()) repaired = true;
    if (repaired) {
        KeepBackupAndYieldToCloud(text);
        Save();
    }
}

}  // namespace rv
