/*
 * Writes the player's progress as a JSON text for the cloud, reads such a text back, and merges it
 * with the local progress in GameData and ArchiveData. For an upload, GetUploadString raises the
 * stored version and BuildCloudText gathers the values. For a download, DealCloudData has
 * ParseCloudText check the whole text, picks a course from the two versions and the pending flag,
 * lets Apply merge, then saves and announces. Apply relies on a copy that ParseCloudText accepted,
 * and nothing local changes before that check has passed.
 */
#include "progress/GamePlayData.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ArchiveData.h"
#include "core/Data.h"
#include "core/Dictionary.h"
#include "core/EventDispatcher.h"
#include "core/EventManager.h"
#include "core/EventStringEnum.h"
#include "core/GameData.h"
#include "core/PlayerName.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/storage/PreferenceStore.h"
#include "progress/MissionProgressListener.h"
#include "progress/ShopItemManager.h"
#include "progress/UserData.h"

namespace rv {

namespace {

constexpr const char* kLog = "GamePlayData";
// Serves both as the upper bound of counts and as the target of a medal that has none, which
// leaves its count uncapped.
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr size_t kMaxNameBytes = 256;
constexpr size_t kMaxMissionTextBytes = 64 * 1024;

using Json = nlohmann::ordered_json;

// Equality matters here: Apply compares whole record maps to learn whether the local side added
// anything to the cloud's.
struct MissionRecord {
    bool completed = false;
    int64_t totalTime = 0;
    int64_t totalScore = 0;
    bool hiddenPackage = false;
    bool operator==(const MissionRecord&) const = default;
};
using MissionRecords = std::map<int32_t, MissionRecord>;

// The result is at least 1 on the fallback path too, so the range 1 to MissionCount() used for
// mission numbers and the map level is never empty.
int32_t MissionCount() {
    if (Data::Shared)
        if (const DicEntry* missions = Data::Shared->Find("Missions"); missions && missions->type == EntryType::DICT &&
                                                                      !missions->d()->empty())
            return static_cast<int32_t>(missions->d()->size());
    return std::max(1, GameData::loopMissionsAt);
}

// Each missing or mistyped step on the way to the target yields kIntMax, so taking the minimum
// with it changes nothing. A negative target counts as 0.
int32_t MedalTarget(int aMedal) {
    if (!Data::Shared) return kIntMax;
    const DicEntry* medals = Data::Shared->Find("Medals");
    if (!medals || medals->type != EntryType::DICT) return kIntMax;
    const DicEntry* medal = medals->d()->Find(Str("Medal", aMedal));
    if (!medal || medal->type != EntryType::DICT) return kIntMax;
    const DicEntry* target = medal->d()->Find("Data");
    return target && target->type == EntryType::INT ? std::max(0, target->i()) : kIntMax;
}

int32_t LocalMedal(int aMedal) {
    if (!GameData::medalProgression) return 0;
    const DicEntry* entry = GameData::medalProgression->Find(Str("Medal", aMedal));
    return entry && entry->type == EntryType::INT ? entry->i() : 0;
}

// The digits must run to the end of the key: "Mission12" gives 12 if there are that many missions,
// while "Mission", "Mission0" and "Mission3x" are refused.
bool MissionNumber(std::string_view aKey, int32_t& aNumber) {
    constexpr std::string_view prefix = "Mission";
    if (aKey.substr(0, prefix.size()) != prefix) return false;
    std::string_view digits = aKey.substr(prefix.size());
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), aNumber);
    return error == std::errc() && end == digits.data() + digits.size() && !digits.empty() && aNumber >= 1 &&
           aNumber <= MissionCount();
}

// The records of a mission progress text (which keeps '.' where JSON has ','). Null when the
// text is not one; "Dynamic" and "" hold no records.
std::optional<MissionRecords> ParseMissions(std::string_view aText, std::string& why) {
    MissionRecords records;
    // Both forms are valid and simply empty, which callers must tell apart from the null of an
    // unreadable text.
    if (aText.empty() || aText == "Dynamic") return records;
    // Checked before the copy and the parse, so an oversized text costs neither.
    if (aText.size() > kMaxMissionTextBytes) {
        why = Str("the mission progress is ", aText.size(), " bytes long");
        return std::nullopt;
    }
    std::string text(aText);
    // Replacing every '.' is harmless because valid records hold only whole numbers and booleans,
    // so no decimal point can be lost.
    std::replace(text.begin(), text.end(), '.', ',');
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // test catches.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        why = "the mission progress is not a JSON object";
        return std::nullopt;
    }
    for (const auto& [key, value] : parsed.items()) {
        int32_t number = 0;
        if (!MissionNumber(key, number)) {
            why = Str("the mission progress names no mission \"", key, "\"");
            return std::nullopt;
        }
        MissionRecord record;
        // A named reference: clang 14 cannot capture a structured binding in a lambda.
        const nlohmann::json& entry = value;
        // For an entry that is not an object the lookup is skipped and `end()` stands in, so it
        // fails like a missing member.
        auto flag = [&](const char* name, bool& out) {
            auto it = entry.is_object() ? entry.find(name) : entry.end();
            if (it == entry.end() || !it->is_boolean()) return false;
            out = it->get<bool>();
            return true;
        };
        auto count = [&](const char* name, int64_t& out) {
            auto it = entry.is_object() ? entry.find(name) : entry.end();
            if (it == entry.end() || !it->is_number_integer()) return false;
            out = it->get<int64_t>();
            return out >= 0 && out <= kIntMax;
        };
        // One bad record rejects the whole text, so a half-read set of missions can never be
        // merged.
        if (!flag("completed", record.completed) || !count("totalTime", record.totalTime) ||
            !count("totalScore", record.totalScore) || !flag("hiddenPackage", record.hiddenPackage)) {
            why = Str("the mission progress of ", key, " is incomplete or out of range");
            return std::nullopt;
        }
        records[number] = record;
    }
    return records;
}

// The reverse of ParseMissions: one completed mission becomes
// {"Mission1":{"completed":true."hiddenPackage":false."totalScore":900."totalTime":40}}. This JSON
// type sorts its keys, so equal records give equal texts, and no records give "{}".
std::string EncodeMissions(const MissionRecords& aRecords) {
    nlohmann::json root = nlohmann::json::object();
    for (const auto& [number, record] : aRecords)
        root[Str("Mission", number)] = {{"completed", record.completed},
                                        {"totalTime", record.totalTime},
                                        {"totalScore", record.totalScore},
                                        {"hiddenPackage", record.hiddenPackage}};
    std::string text = root.dump();
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

// Takes the best of each field separately, so the result may combine two attempts: a score from
// one side and a time from the other.
MissionRecord Better(const MissionRecord& a, const MissionRecord& b) {
    MissionRecord best;
    best.completed = a.completed || b.completed;
    best.totalScore = std::max(a.totalScore, b.totalScore);
    // A time only counts from a completed attempt; 0 means none yet.
    int64_t ta = a.completed ? a.totalTime : 0, tb = b.completed ? b.totalTime : 0;
    // Completed times 90 and 75 give 75. If the 75 comes from an uncompleted attempt it counts as
    // 0, and 90 is kept instead of losing to that 0.
    best.totalTime = ta == 0 ? tb : tb == 0 ? ta : std::min(ta, tb);
    best.hiddenPackage = a.hiddenPackage || b.hiddenPackage;
    return best;
}

// Forms the union of both sides. A mission known to one side only is taken over unchanged; Better
// decides just where both have a record.
MissionRecords MergeRecords(const MissionRecords& aLocal, const MissionRecords& aCloud) {
    MissionRecords merged = aCloud;
    for (const auto& [number, record] : aLocal) {
        auto it = merged.find(number);
        merged[number] = it == merged.end() ? record : Better(record, it->second);
    }
    return merged;
}

// On failure `aOut` keeps its value and `why` names the member.
template <typename T>
bool Member(const nlohmann::json& aRoot, const char* aName, T& aOut, std::string& why) {
    auto it = aRoot.find(aName);
    if (it == aRoot.end()) {
        why = Str("the member \"", aName, "\" is missing");
        return false;
    }
    if constexpr (std::is_same_v<T, std::string>) {
        if (!it->is_string()) {
            why = Str("\"", aName, "\" is not a text");
            return false;
        }
        aOut = it->get<std::string>();
    } else {
        if (!it->is_number_integer()) {
            why = Str("\"", aName, "\" is not a whole number");
            return false;
        }
        // Read in 64 bits and compared with the limits of T before narrowing, so 3000000000 is
        // refused for an int32_t instead of wrapping to a negative number.
        int64_t value = it->get<int64_t>();
        if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max()) {
            why = Str("\"", aName, "\" is out of range (", value, ")");
            return false;
        }
        aOut = static_cast<T>(value);
    }
    return true;
}

// Both bounds are inclusive.
bool InRange(const char* aName, int64_t aValue, int64_t aLow, int64_t aHigh, std::string& why) {
    if (aValue >= aLow && aValue <= aHigh) return true;
    why = Str("\"", aName, "\" is ", aValue, ", outside ", aLow, " to ", aHigh);
    return false;
}

bool Owns(const std::string& anItem) {
    const auto& owned = GameData::boughtShopItems;
    return std::find(owned.begin(), owned.end(), anItem) != owned.end();
}

// The second event reaches Economy::Redisplay, so the open displays show the merged stock without
// an amount being applied a second time.
void Announce() {
    EventManager& bus = EventDispatcher::GetInstance().GetEventManagerInstance();
    bus.TriggerEvent(EventStringEnum::OnSelfInfoChanged);
    bus.TriggerEvent(EventStringEnum::OnMoneyResetChanged);
}

}  // namespace

// Marks local progress as not yet uploaded. While the pending flag is set, DealCloudData merges
// instead of treating a higher cloud version as simply newer. The batch lives to the end of the
// function and spans both writes.
void GamePlayData::AddLocalDataVersion() {
    ArchiveData& archive = ArchiveData::GetInstance();
    PreferenceStore::Batch batch(archive.store());
    archive.SetLocalSavedVersion(archive.GetLocalSavedVersion() + 1);
    archive.SetCloudUploadPending(true);
}

// Item i sits at index i - 1, so item 3 is the third character. Apply reads the same layout, and
// changing the order of the items would reassign purchases in stored copies.
std::string GamePlayData::OwnershipString() {
    std::string owned(ShopItemManager::kItemCount, '0');
    for (int i = 1; i <= ShopItemManager::kItemCount; ++i)
        if (Owns(ShopItemManager::ItemName(i))) owned[static_cast<size_t>(i - 1)] = '1';
    return owned;
}

bool GamePlayData::OwnsEveryItem() { return OwnershipString().find('0') == std::string::npos; }

std::string GamePlayData::BuildCloudText(int32_t aVersion) {
    ArchiveData& archive = ArchiveData::GetInstance();
    std::string medals;
    // Joins the counts in medal order without a trailing comma, such as "3,0,12", because
    // ParseCloudText refuses a missing or extra separator.
    for (int k = 1; k <= kMedalCount; ++k) medals += (k > 1 ? "," : "") + std::to_string(LocalMedal(k));
    Json root;
    // ParseCloudText accepts versions from 1 up, so a lower one is raised here to keep the text
    // readable.
    root["SavedDataVersion"] = std::max(1, aVersion);
    root["Weapon"] = OwnershipString();
    root["PlayerMapLevel"] = GameData::unlockedMissions;
    root["PlayerMoney"] = GameData::cash;
    root["HighScore"] = GameData::highscore;
    root["KillNum"] = archive.GetKillNum();
    root["GrendeNum"] = archive.GetGrenadeNum();
    root["HealthNum"] = archive.GetHealthNum();
    root["HeadIndex"] = archive.GetSelfHeadSpriteIndex();
    root["PlayerName"] = archive.GetSelfName();
    // Apply takes a 1 here as owning the whole catalogue, including items beyond the end of the
    // "Weapon" string.
    root["IsUnlockAllWeapons"] = OwnsEveryItem() ? 1 : 0;
    root["MissionProgress"] = GameData::missionProgress;
    root["AchievementString"] = medals;
    // Names are UTF-8 already; anything else is shown as the replacement character, never dropped.
    return root.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The version is stored before the text is built, so both carry the same number: a stored 4
// becomes 5 in each. A negative one counts as 0 and gives 1. Every call raises it again, so the
// text should be fetched once per upload.
std::string GamePlayData::GetUploadString() {
    ArchiveData& archive = ArchiveData::GetInstance();
    archive.SetLocalSavedVersion(std::max(0, archive.GetLocalSavedVersion()) + 1);
    std::string text = BuildCloudText(archive.GetLocalSavedVersion());
    Log::Info(kLog, "Save To Cloud" + text);
    return text;
}

// All or nothing: the caller gets a complete, range-checked copy, or null with the reason in
// `why`. No local state is touched.
std::optional<GamePlayData::CloudCopy> GamePlayData::ParseCloudText(std::string_view aText, std::string& why) {
    nlohmann::json root = nlohmann::json::parse(aText, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        why = "the text is not a JSON object";
        return std::nullopt;
    }
    CloudCopy copy;
    int32_t unlockAll = 0;
    std::string medals;
    // The chain stops at the first failure, so `why` describes that member and is not overwritten
    // by a later one.
    if (!Member(root, "SavedDataVersion", copy.version, why) || !Member(root, "Weapon", copy.weapon, why) ||
        !Member(root, "PlayerMapLevel", copy.mapLevel, why) || !Member(root, "PlayerMoney", copy.money, why) ||
        !Member(root, "HighScore", copy.highScore, why) || !Member(root, "KillNum", copy.kills, why) ||
        !Member(root, "GrendeNum", copy.grenades, why) || !Member(root, "HealthNum", copy.medicalKits, why) ||
        !Member(root, "HeadIndex", copy.headIndex, why) || !Member(root, "PlayerName", copy.playerName, why) ||
        !Member(root, "IsUnlockAllWeapons", unlockAll, why) || !Member(root, "MissionProgress", copy.missionProgress, why) ||
        !Member(root, "AchievementString", medals, why))
        return std::nullopt;
    // The map level is bounded by the mission count of the running game, so a copy that names more
    // missions than it has is rejected.
    if (!InRange("SavedDataVersion", copy.version, 1, kIntMax, why) ||
        !InRange("PlayerMapLevel", copy.mapLevel, 1, MissionCount(), why) ||
        !InRange("PlayerMoney", copy.money, 0, kIntMax, why) || !InRange("HighScore", copy.highScore, 0, kIntMax, why) ||
        !InRange("KillNum", copy.kills, 0, kIntMax, why) || !InRange("GrendeNum", copy.grenades, 0, kMaxConsumables, why) ||
        !InRange("HealthNum", copy.medicalKits, 0, kMaxConsumables, why) ||
        !InRange("HeadIndex", copy.headIndex, -1, kHeadPictureCount, why) ||
        !InRange("IsUnlockAllWeapons", unlockAll, 0, 1, why))
        return std::nullopt;
    copy.unlockAllWeapons = unlockAll == 1;
    // The length need not match the catalogue. Apply treats missing positions as not owned and
    // does not look past the last item.
    if (copy.weapon.size() > 64 || copy.weapon.find_first_not_of("01") != std::string::npos) {
        why = "\"Weapon\" is not a string of 0 and 1";
        return std::nullopt;
    }
    if (copy.playerName.size() > kMaxNameBytes) {
        why = Str("\"PlayerName\" is ", copy.playerName.size(), " bytes long");
        return std::nullopt;
    }
    // The records are dropped here and only their validity counts: Apply parses the same text
    // again and dereferences the result without a test.
    if (!ParseMissions(copy.missionProgress, why)) return std::nullopt;
    size_t at = 0;
    for (int k = 0; k < kMedalCount; ++k) {
        size_t end = medals.find(',', at);
        std::string_view part = std::string_view(medals).substr(at, end == std::string::npos ? std::string::npos : end - at);
        int32_t value = -1;
        auto [ptr, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The last comparison ties the commas to the position: every count but the last must be
        // followed by one, and the last must not. For three medals "4,0,7" passes, while "4,0" and
        // "4,0,7,1" fail. The whole part must be digits, so a blank or an empty part fails too.
        if (error != std::errc() || ptr != part.data() + part.size() || value < 0 || part.empty() ||
            (k + 1 < kMedalCount) == (end == std::string::npos)) {
            why = Str("\"AchievementString\" does not hold ", kMedalCount, " counts");
            return std::nullopt;
        }
        copy.medals[static_cast<size_t>(k)] = value;
        at = end == std::string::npos ? medals.size() : end + 1;
    }
    return copy;
}

// An unreadable local text counts as empty, so the cloud's records win. An unreadable cloud text
// returns the local one untouched, even when that does not read either.
std::string GamePlayData::MergeMissionProgress(const std::string& aLocal, const std::string& aCloud) {
    std::string why;
    std::optional<MissionRecords> local = ParseMissions(aLocal, why);
    if (!local) {
        Log::Warning(kLog, Str("The local mission progress does not read (", why, "); the cloud's is taken"));
        local = MissionRecords{};
    }
    std::optional<MissionRecords> cloud = ParseMissions(aCloud, why);
    if (!cloud) return aLocal;
    return EncodeMissions(MergeRecords(*local, *cloud));
}

// Returns true when the local side held something the copy lacks, meaning the cloud needs an
// upload. `aCloudNewer` decides only the values that cannot be merged; items, missions and records
// are combined either way.
bool GamePlayData::Apply(const CloudCopy& aCopy, bool aCloudNewer) {
    ArchiveData& archive = ArchiveData::GetInstance();
    bool localHadMore = false;

    // Owned items are only ever added. A short string (an older build's catalogue) is read as far
    // as it goes: its purchases are kept, never swapped for a default.
    for (int i = 1; i <= ShopItemManager::kItemCount; ++i) {
        const std::string item = ShopItemManager::ItemName(i);
        // With a string of 10 characters, item 11 counts as absent from the cloud. If it is owned
        // locally it stays owned and makes an upload necessary.
        const bool inCloud = aCopy.unlockAllWeapons ||
                             (static_cast<size_t>(i) <= aCopy.weapon.size() && aCopy.weapon[static_cast<size_t>(i - 1)] == '1');
        if (inCloud && !Owns(item)) GameData::boughtShopItems.push_back(item);
        if (!inCloud && Owns(item)) localHadMore = true;
    }

    std::string why;
    // Dereferenced without a test because ParseCloudText has already accepted this text. A copy
    // built any other way must hold valid mission progress.
    MissionRecords cloudMissions = *ParseMissions(aCopy.missionProgress, why);
    std::optional<MissionRecords> localMissions = ParseMissions(GameData::missionProgress, why);
    MissionRecords merged = MergeRecords(localMissions.value_or(MissionRecords{}), cloudMissions);
    // The merge starts from the cloud's records, so any difference from them was brought in by the
    // local side.
    if (merged != cloudMissions) localHadMore = true;
    // With no records on either side "Dynamic" is kept instead of turning into "{}", which would
    // look like a change and wake the listener.
    const std::string mergedText = merged.empty() && GameData::missionProgress == "Dynamic" ? "Dynamic" : EncodeMissions(merged);
    const bool missionsChanged = mergedText != GameData::missionProgress;
    GameData::missionProgress = mergedText;

    // Local 1200 against cloud 900 keeps 1200 and asks for an upload; local 900 against cloud 1200
    // takes 1200 and asks for nothing.
    auto keepLarger = [&localHadMore](int32_t local, int32_t cloud) {
        if (local > cloud) localHadMore = true;
        return std::max(local, cloud);
    };
    GameData::unlockedMissions = keepLarger(GameData::unlockedMissions, aCopy.mapLevel);
    GameData::highscore = keepLarger(GameData::highscore, aCopy.highScore);
    archive.SetKillNum(keepLarger(archive.GetKillNum(), aCopy.kills));
    if (GameData::medalProgression)
        for (int k = 1; k <= kMedalCount; ++k) {
            const int32_t target = MedalTarget(k);
            // Both counts are capped before they are compared, so a surplus past the target is no
            // reason to upload: with a target of 10, local 14 and cloud 10 both become 10.
            const int32_t local = std::min(LocalMedal(k), target);
            const int32_t cloud = std::min(aCopy.medals[static_cast<size_t>(k - 1)], target);
            GameData::medalProgression->Set(Str("Medal", k), DicEntry(keepLarger(local, cloud)));
        }

    // Spending is not progress: cash, stock, name and picture come from the newer copy.
    if (aCloudNewer) {
        GameData::cash = aCopy.money;
        archive.SetGrenadeNum(aCopy.grenades);
        archive.SetHealthNum(aCopy.medicalKits);
        archive.SetSelfHeadSpriteIndex(aCopy.headIndex);
        // Stored in normalized form, and the comparison in the other branch normalizes too, so the
        // copy's raw spelling alone does not count as a difference.
        archive.SetSelfName(PlayerName::Normalize(aCopy.playerName));
    } else if (GameData::cash != aCopy.money || archive.GetGrenadeNum() != aCopy.grenades ||
               archive.GetHealthNum() != aCopy.medicalKits || archive.GetSelfHeadSpriteIndex() != aCopy.headIndex ||
               archive.GetSelfName() != PlayerName::Normalize(aCopy.playerName)) {
        // The local values stay, and a single difference means the cloud still has to receive
        // them.
        localHadMore = true;
    }
    // Called after all the values above are written, so the listener finds the merged state in
    // GameData.
    if (missionsChanged && missionListener) missionListener->MissionProgressChanged();
    return localHadMore;
}

// The result tells the caller what is left to do: Upload asks for the local state to be sent,
// while Rejected keeps a damaged copy from being applied.
GamePlayData::MergeResult GamePlayData::DealCloudData(const std::string& aText) {
    // No cloud text means there is nothing to merge, so the local progress should become the first
    // copy.
    if (aText.empty()) {
        Log::Info(kLog, "resultData null");
        return MergeResult::Upload;
    }
    std::string why;
    std::optional<CloudCopy> copy = ParseCloudText(aText, why);
    if (!copy) {
        Log::Error(kLog, Str("The cloud copy is damaged and is not applied (", why, "); the local progress is kept"));
        return MergeResult::Rejected;
    }
    ArchiveData& archive = ArchiveData::GetInstance();
    const int32_t local = archive.GetLocalSavedVersion();
    const bool pending = archive.GetCloudUploadPending();
    Log::Info(kLog, Str("localVersion:", local, ",cloudVersion:", copy->version));
    // Equal versions settle it only without a pending upload; with one, the local side has changes
    // the cloud has not received.
    if (copy->version == local && !pending) return MergeResult::Nothing;

    // Lives until the function returns and so spans the merge, the new version and the save.
    PreferenceStore::Batch batch(archive.store());
    bool localHadMore = false;
    // The cloud is plainly ahead and nothing local waits, so its cash and stock are taken along
    // with its version. Apply may still find local progress that the cloud lacks.
    if (copy->version > local && !pending) {
        localHadMore = Apply(*copy, true);
        archive.SetLocalSavedVersion(copy->version);
    } else {
        // Both sides may hold progress the other lacks (played offline on each): merge, and
        // send the result whatever the versions say.
        Log::Info(kLog, "local to cloud");
        // With local version 7 pending and cloud version 9, the cloud's cash is taken, progress is
        // merged and 9 is stored; the next GetUploadString then sends 10, above both. With local 9
        // and cloud 7 the local cash stays. Apply's answer is not needed, as this branch always
        // uploads.
        Apply(*copy, copy->version > local);
        archive.SetLocalSavedVersion(std::max(local, copy->version));
        localHadMore = true;
    }
    // Saved before the announcement, so listeners react to values that have already been handed to
    // the save.
    UserData::Save();
    Announce();
    return localHadMore ? MergeResult::Upload : MergeResult::AppliedCloud;
}

}  // namespace rv
