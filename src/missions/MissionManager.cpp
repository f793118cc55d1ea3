/*
 * Runs a story attempt from set-up to stored result, and prepares the same managers for a battle
 * round. SetupMission fills one live record, missionData, from content and saved progress, then
 * builds the hero and the breakable scenery; StartMission turns input on. Kills and destructions
 * come in through two small adapters to ProcessTarget, which scores them and completes the attempt
 * once the target count is met. Each ending switches input off, merges the live record into
 * missionProgress and encodes that list into GameData. Optional parts are reached through
 * MissionLinks.
 */
#include "missions/MissionManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <limits>

#include "camera/CameraManager.h"
#include "characters/Character.h"
#include "characters/CharacterLinks.h"
#include "characters/CharacterMission.h"
#include "characters/CharacterManager.h"
#include "characters/GadgetManager.h"
#include "characters/Ravozi.h"
#include "combat/AreaDamageManager.h"
#include "combat/Destructible.h"
#include "combat/DestructibleManager.h"
#include "combat/DestructibleMission.h"
#include "combat/ExplosionManager.h"
#include "combat/ImpactManager.h"
#include "combat/ProjectileManager.h"
#include "combat/WeaponManager.h"
#include "core/Data.h"
#include "core/Dictionary.h"
#include "core/EntryError.h"
#include "core/GameData.h"
#include "core/GenericFunctionsScript.h"
#include "core/PoolManager.h"
#include "core/Scripts.h"
#include "missions/Mission.h"
#include "core/BattleMode.h"
#include "missions/MissionInterface.h"
#include "missions/MissionLinks.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSpawners.h"
#include "missions/MissionVehicles.h"
#include "missions/SpawnerManager.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace rv {

namespace {

using ProgressJson = nlohmann::ordered_json;

constexpr const char* kLog = "MissionManager";
constexpr const char* kMissionPrefix = "Mission";
constexpr int32_t kLastMission = 30;

// Medals whose progress the mission rules advance.
constexpr int32_t kMedalFirstWin = 1;
constexpr int32_t kMedalHeroDown = 2;
constexpr int32_t kMedalRedBarrel = 3;
constexpr int32_t kMedalTank = 5;
constexpr int32_t kMedalEnemy = 6;
constexpr int32_t kMedalBuilding = 7;
constexpr int32_t kMedalMissionWins = 9;

// Runs `aCall` on the installed part; a part that is not there is named once instead.
template <typename Part, typename CallOnPart>
void Ask(Part* aPart, const char* aWhat, CallOnPart&& aCall) {
    // The call runs before Ask returns, so the lambdas passed in may capture locals by reference.
    if (aPart) aCall(*aPart);
    else MissionLinks::ReportMissing(aWhat);
}

// The flag is handed on unchanged: wins and the hero's death pass true, kills and destructions
// pass false.
void Medal(int32_t aMedal, bool onlyWhileOpen) {
    Ask(MissionLinks::progress, "medalProgress", [&](MissionProgress& p) { p.MedalProgress(aMedal, onlyWhileOpen); });
}

void ApplyShopItems() {
    Ask(MissionLinks::progress, "applyShopItems", [](MissionProgress& p) { p.ApplyShopItems(); });
}

void PersistProgress() {
    Ask(MissionLinks::progress, "persistProgress", [](MissionProgress& p) { p.PersistProgress(); });
}

void RegisterVehicles(SceneObject& aParent, bool anAI, bool aMapIcons) {
    Ask(MissionLinks::vehicles, "registerVehicles", [&](MissionVehicles& v) { v.Register(aParent, anAI, aMapIcons); });
}

// Targets and the hero's death reach the mission in progress.
class CharactersInMission final : public CharacterMission {
public:
    void ProcessTarget(const std::string& aTarget, int32_t aScore) override { MissionManager::ProcessTarget(aTarget, aScore); }
    void FailMission() override { MissionManager::FailMission(); }
    int32_t MissionAttemptTime() override { return MissionManager::missionData.time; }
};

// Props and buildings destroyed count for the mission in progress.
class DestructionsInMission final : public DestructibleMission {
public:
    void ProcessTarget(const std::string& aTarget, int32_t aScore) override { MissionManager::ProcessTarget(aTarget, aScore); }
    // A building counts when it has sunk, as a prop counts when it breaks.
    void BuildingDestroyed(SceneObject& aBuilding) override {
        // A building without a Destructible has no type or score to report, so its fall is not
        // counted.
        if (Destructible* d = aBuilding.GetComponent<Destructible>())
            MissionManager::ProcessTarget(d->destructibleData.type, d->destructibleData.score);
    }
    std::string MissionTarget() override { return MissionManager::missionData.target; }
};

SceneObject* DirectChild(SceneObject& aParent, const std::string& aName) {
    // Looks one level deep only: a "Misc" nested further down is not matched, and the first child
    // of that name wins.
    for (Transform* child : aParent.transform().children())
        if (child->gameObject()->name() == aName) return child->gameObject();
    return nullptr;
}

bool IsInside(const SceneObject& anObject, const SceneObject* aParent) {
    // The walk starts at the object itself, so a holder counts as inside itself. A null aParent
    // ends the loop at once and gives false, which lets LevelGroup work without a holder.
    for (const Transform* t = &anObject.transform(); t && aParent; t = t->parent())
        if (t->gameObject() == aParent) return true;
    return false;
}

// A level-wide group by name. Name look-ups take the first active match, so a mission's own group
// of the same name ("Misc") must never stand in for the level's.
SceneObject* LevelGroup(World& world, const char* aName, const SceneObject* aHolder) {
    SceneObject* found = world.Find(aName);
    if (found && IsInside(*found, aHolder)) {
        Log::Error(kLog, Str("The level's \"", aName, "\" is missing or created after the \"Mission\" holder, whose \"",
                             found->name(), "\" was found instead; it is not registered as level content"));
        return nullptr;
    }
    return found;
}

bool Contains(const std::string& aText, const char* aPart) { return aText.find(aPart) != std::string::npos; }

// The mission number of a progress member name "Mission<n>"; false for any other name.
bool MissionNumberOf(const std::string& aName, int32_t& out) {
    const std::string prefix = kMissionPrefix;
    // The size test also turns away a bare "Mission" with no number behind it.
    if (aName.size() <= prefix.size() || aName.compare(0, prefix.size(), prefix) != 0) return false;
    const char* first = aName.data() + prefix.size();
    const char* last = aName.data() + aName.size();
    auto [end, error] = std::from_chars(first, last, out);
    // The whole tail must be digits: "Mission12" gives 12 and "Mission03" gives 3, while
    // "Mission12b" stops early and fails. A number too big for int32_t sets the error, and
    // "Mission0" fails the last test although out has already been written.
    return error == std::errc() && end == last && out >= 1;
}

// Reads one saved value into the record's field of the same name; a missing or unfit value keeps
// the content's value and is logged.
void ReadSavedValue(const ProgressJson& aSaved, const std::string& aRecordName, const std::string& aField,
                    MissionData& aRecord) {
    // Absent, wrongly typed and good values are told apart in turn, so one bad field costs only
    // itself and the rest of the entry still loads.
    auto it = aSaved.find(aField);
    if (it == aSaved.end()) {
        Log::Warning(kLog, Str("Progress of ", aRecordName, " has no \"", aField, "\"; it keeps its content value"));
        return;
    }
    // Only names from MissionSaveList arrive here. The two flags are handled first and what
    // remains is totalTime or, by default, totalScore, so a name added to that list needs its own
    // branch here.
    bool isBool = aField == "completed" || aField == "hiddenPackage";
    if (isBool) {
        if (!it->is_boolean()) {
            Log::Warning(kLog, Str("Progress of ", aRecordName, ": \"", aField, "\" is not true or false; ignored"));
            return;
        }
        (aField == "completed" ? aRecord.completed : aRecord.hiddenPackage) = it->get<bool>();
        return;
    }
    if (!it->is_number_integer()) {
        Log::Warning(kLog, Str("Progress of ", aRecordName, ": \"", aField, "\" is not a whole number; ignored"));
        return;
    }
    // Large unsigned values are capped before the signed read, because one above the int64_t range
    // would turn negative and then be clamped to 0. So 3000000000 becomes 2147483647, and -5
    // becomes 0 in the clamp below.
    int64_t value = it->is_number_unsigned() && it->get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max())
                        ? std::numeric_limits<int32_t>::max()
                        : it->get<int64_t>();
    // Stored counts never go below 0.
    value = std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max());
    (aField == "totalTime" ? aRecord.totalTime : aRecord.totalScore) = static_cast<int32_t>(value);
}

}  // namespace

const std::vector<std::string>& MissionManager::MissionSaveList() {
    // These must stay the same keys that EncodeMissionProgress writes; a key missing from a saved
    // entry logs a warning on load.
    static const std::vector<std::string> list = {"completed", "totalTime", "totalScore", "hiddenPackage"};
    return list;
}

// --- stored progress ------------------------------------------------------------------------------

MissionData MissionManager::MissionFromContent(int32_t aMission) {
    MissionData record;
    // The exception passes through SetupMission before missionData is assigned, so the former
    // record stays in place.
    if (!Data::Shared) throw EntryError("The shared data is not loaded: no \"Missions\" section");
    const DictionaryPtr& missions = Data::Shared->Get("Missions").d();
    GenericFunctionsScript::ParseDictionaryToClass(*missions->Get(Str(kMissionPrefix, aMission)).d(), record);
    return record;
}

void MissionManager::LoadMissionProgress(const std::string& aString) {
    // This marker word stands for no stored text; the list in memory is left as it is.
    if (aString == "Dynamic") return;
    std::string text = aString;
    // Undoes the swap made by EncodeMissionProgress, which stores commas as dots. The round trip
    // holds because the saved names, flags and whole numbers contain neither character themselves.
    std::replace(text.begin(), text.end(), '.', ',');
    // With exceptions turned off, a syntax error yields a discarded value, which the next test
    // catches.
    ProgressJson parsed = ProgressJson::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Error(kLog, Str("The mission progress text is not a JSON object; the stored progress is kept: ", aString));
        return;
    }
    // Stays null when the content is not loaded or has no such section; each entry then takes the
    // defaults path below instead of being dropped.
    const Dictionary* missions = nullptr;
    if (Data::Shared)
        if (const DicEntry* section = Data::Shared->Find("Missions"); section && section->type == EntryType::DICT)
            missions = section->d().get();
    // A second load (cloud merge, a new boot in the same run) replaces the list: appending would
    // shadow the newer records behind the older ones.
    std::vector<MissionData> loaded;
    for (const auto& [name, saved] : parsed.items()) {
        MissionData record;
        int32_t number = 0;
        if (!MissionNumberOf(name, number)) {
            Log::Warning(kLog, Str("Progress entry \"", name, "\" names no mission; skipped"));
            continue;
        }
        if (!saved.is_object()) {
            Log::Warning(kLog, Str("Progress entry \"", name, "\" holds no values; skipped"));
            continue;
        }
        const DicEntry* content = missions ? missions->Find(name) : nullptr;
        if (content && content->type == EntryType::DICT)
            GenericFunctionsScript::ParseDictionaryToClass(*content->d(), record);
        else
            // Kept with the record's defaults so that saving does not lose the player's result.
            Log::Warning(kLog, Str("Progress entry \"", name, "\" has no \"Missions\" content entry; kept with defaults"));
        // The number in the entry's name overrides whatever the content entry holds, since
        // look-ups and saving go by this field.
        record.mission = number;
        // A stored record is a result and not a running attempt, so nothing is left to hit;
        // SetupMission sets the live count from targetAmount.
        record.targetsLeft = 0;
        for (const std::string& field : MissionSaveList()) ReadSavedValue(saved, name, field, record);
        // "Mission3" and "Mission03" are one mission: the later entry wins in the earlier place, as
        // saving would write it, so that look-ups never find a stale twin.
        auto twin = std::find_if(loaded.begin(), loaded.end(), [&](const MissionData& r) { return r.mission == number; });
        if (twin != loaded.end()) *twin = std::move(record);
        else loaded.push_back(std::move(record));
    }
    // The list is swapped only after the whole text has been read, so the early returns above
    // leave the old progress untouched.
    missionProgress = std::move(loaded);
}

std::string MissionManager::EncodeMissionProgress(const std::vector<MissionData>& aRecords) {
    // The ordered JSON type keeps insertion order, so missions are written in list order and
    // fields in the order assigned here.
    ProgressJson root = ProgressJson::object();
    for (const MissionData& record : aRecords) {
        ProgressJson values = ProgressJson::object();
        values["completed"] = record.completed;
        values["totalTime"] = record.totalTime;
        values["totalScore"] = record.totalScore;
        values["hiddenPackage"] = record.hiddenPackage;
        // A repeated mission number replaces the earlier member and keeps its place.
        root[Str(kMissionPrefix, record.mission)] = std::move(values);
    }
    std::string text = root.dump();
    // The comma between two members becomes a dot, as in "completed":true."totalTime":95000.
    // LoadMissionProgress turns it back before parsing, so a new field whose text holds a dot or
    // comma would not survive.
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

// Changes only the text held in GameData, which is why FailMission and AbortMission call
// PersistProgress right after it.
void MissionManager::SaveMissionProgress() { GameData::missionProgress = EncodeMissionProgress(missionProgress); }

int MissionManager::GetMissionIndex(const MissionData& aMissionData) {
    // Records are matched by mission number alone; the other fields of the argument play no part.
    for (size_t i = 0; i < missionProgress.size(); ++i)
        if (missionProgress[i].mission == aMissionData.mission) return static_cast<int>(i);
    return -1;
}

const MissionData* MissionManager::GetMissionByID(int32_t anID) {
    // The returned pointer points into missionProgress, so use it before anything adds to,
    // replaces or clears that list.
    for (const MissionData& record : missionProgress)
        if (record.mission == anID) return &record;
    return nullptr;
}

void MissionManager::StoreMissionProgress(const MissionData& aMissionData, bool aHammerDead) {
    // Merges an attempt into the list: a first attempt adds a record, a later one can only improve
    // it. The win medals advance only when a mission goes from not completed to completed, so
    // replaying a won mission does not advance them again.
    int index = GetMissionIndex(aMissionData);
    if (index < 0) {
        // A copy: the live record keeps changing while the next attempt is played.
        MissionData stored = aMissionData;
        if (!stored.completed) {
            // An unfinished first attempt is kept with zero totals. Zero means "no result yet" to
            // the time rule below, so the first win can set the time.
            stored.totalTime = 0;
            stored.totalScore = 0;
        } else {
            Medal(kMedalFirstWin, true);
            Medal(kMedalMissionWins, true);
        }
        missionProgress.push_back(std::move(stored));
    } else {
        MissionData& stored = missionProgress[static_cast<size_t>(index)];
        if (!stored.completed && aMissionData.completed) {
            stored.completed = true;
            Medal(kMedalFirstWin, true);
            Medal(kMedalMissionWins, true);
        }
        // Only a completed record may move the totals. When a won mission is replayed and lost,
        // the live record still carries the totals copied at set-up, so the merge changes nothing.
        if (aMissionData.completed) {
            stored.totalScore = std::max(stored.totalScore, aMissionData.totalScore);
            // The best time is the lowest, with 0 as "none yet": a stored 0 and a new 95000 give
            // 95000, then 80000 replaces it, and a later 120000 leaves 80000.
            stored.totalTime =
                stored.totalTime == 0 ? aMissionData.totalTime : std::min(stored.totalTime, aMissionData.totalTime);
        }
        // The flag only goes from false to true, and does so even in a failed or aborted attempt.
        if (!stored.hiddenPackage && aMissionData.hiddenPackage) stored.hiddenPackage = true;
    }
    // On a replay the live record starts as completed, so losing the hero in a mission already won
    // does not advance this medal.
    if (aHammerDead && !aMissionData.completed) Medal(kMedalHeroDown, true);
}

// --- set-up -----------------------------------------------------------------------------------------

void MissionManager::SetupMission(World& world, int32_t aMission) {
    Log::Info(kLog, Str("SetupMission(", aMission, ")"));
    // Must come before InitializeManagers, which asks MissionLinks for the spawner part installed
    // here.
    InstallLinks();
    missionData = MissionFromContent(aMission);
    // The requested number wins over the content's own field, so the result is stored under the
    // mission that was asked for.
    missionData.mission = aMission;
    missionData.targetsLeft = missionData.targetAmount;
    if (GameData::mobile) missionData.targetTime *= 2;

    SceneObject* holder = world.Find("Mission");
    // A scene without the holder still gets one, as the Mission component needs an object to sit
    // on; such a holder simply has no mission groups.
    if (!holder) holder = world.CreateObject("Mission");
    missionHolder = holder;
    Mission* script = holder->GetComponent<Mission>();
    if (!script) script = holder->AddComponent<Mission>();
    // Both arguments are copied, so the component's own record does not follow later changes. Its
    // Update adds time to MissionManager::missionData instead.
    script->Initialize(missionData, missionProgress);
    missionScript = script;
    // A run that stops before the mission ends still says which mission it was playing.
    world.runReport().Set("mission", std::to_string(aMission));

    const std::string groupName = Str(kMissionPrefix, aMission);
    // Switches on this mission's group and all others off. It happens before the look-ups below,
    // since a search by name takes the first active match and could otherwise land in another
    // mission's group.
    for (Transform* child : holder->transform().children())
        child->gameObject()->SetActive(child->gameObject()->name() == groupName);

    if (const MissionData* stored = GetMissionByID(aMission)) {
        // Only the four saved fields are taken over; target, limits and spawn location stay as the
        // content gave them.
        missionData.completed = stored->completed;
        missionData.totalTime = stored->totalTime;
        missionData.totalScore = stored->totalScore;
        missionData.hiddenPackage = stored->hiddenPackage;
        if (stored->hiddenPackage) {
            // A package found in an earlier attempt is removed now, before the managers start and
            // the mission's content is registered.
            if (SceneObject* package = world.Find("HiddenPackage")) world.DestroyImmediate(package);
            if (SceneObject* pickUp = world.Find("PickUpHiddenPackage_Prefab")) world.DestroyImmediate(pickUp);
        }
    }
    targetProgress.clear();
    // Until StartMission sets this flag, Mission::Update adds no time, ProcessTarget ignores hits
    // and no ending can run.
    missionInProgress = false;
    cashAtStart = GameData::cash;

    // The managers must be up first: BuildUser adds to CharacterManager, and BuildMissionContent
    // registers with DestructibleManager.
    InitializeManagers(world);
    // The troops placed now wait for the start signal like the hero does.
    CharacterManager::AllowInputEnemies(false);
    BuildUser(world);
    ApplyShopItems();
    BuildMissionContent(world);
}

void MissionManager::InitializeManagers(World& world) {
    Log::Info(kLog, "InitalizeManagers()");
    // Shared by story and battle set-up. The vehicle and spawner parts are optional, and the other
    // managers are initialized even when those are not installed.
    PoolManager::Initialize(world);
    CharacterManager::Initialize(world);
    Ask(MissionLinks::vehicles, "initializeVehicles", [&](MissionVehicles& v) { v.Initialize(world); });
    ProjectileManager::Initialize(world);
    Ask(MissionLinks::spawners, "initializePickUps", [&](MissionSpawners& s) { s.InitializePickUps(world); });
    Ask(MissionLinks::spawners, "initializeSpawners", [&](MissionSpawners& s) { s.InitializeSpawners(world); });
    ImpactManager::Initialize(world);
    ExplosionManager::Initialize(world);
    DestructibleManager::Initialize(world);
    AreaDamageManager::Initialize(world);
    WeaponManager::Initialize();
}

void MissionManager::BuildUser(World& world) {
    Log::Info(kLog, Str("BuildUser() at location:", missionData.spawnLocation));
    // The level's own marker is preferred; the default one is a fallback for scenes without it.
    SceneObject* marker = world.Find("HammerSpawn");
    if (!marker) marker = world.Find("HammerSpawnDefault");
    if (!marker) {
        Log::Error(kLog, "The scene has neither \"HammerSpawn\" nor \"HammerSpawnDefault\"; the hero is not built");
        return;
    }
    if (!CharacterManager::AddCharacter(CharacterManager::heroKind, CharacterManager::CONTROLLER::User, marker)) {
        Log::Error(kLog, "The hero could not be built");
        return;
    }
    // If no hero is registered in Scripts, the camera still gets the settings call, with a null
    // object.
    SceneObject* hero = Scripts::hammer ? Scripts::hammer->gameObject() : nullptr;
    CameraManager::UpdateSettings(CharacterManager::heroKind, hero);
}

void MissionManager::BuildMissionContent(World& world) {
    SceneObject* holder = missionHolder.get();
    // The flag lives in the record, so a second call with the same record skips the level-wide
    // groups but registers the mission's own group again.
    if (!missionData.mainContentBuilt) {
        if (SceneObject* street = LevelGroup(world, "Street", holder))
            DestructibleManager::AddDestructiblesFromChildren(*street, "Dynamic", "Street");
        else
            Log::Warning(kLog, "The scene has no \"Street\"; no street props are breakable");
        if (SceneObject* buildings = LevelGroup(world, "Buildings", holder))
            DestructibleManager::AddDestructiblesFromChildren(*buildings, "Building", "None", "DestructibleBuilding");
        else
            Log::Warning(kLog, "The scene has no \"Buildings\"; no building is breakable");
        if (SceneObject* misc = LevelGroup(world, "Misc", holder))
            DestructibleManager::AddDestructiblesFromChildren(*misc, "Dynamic", "None", "Destructible", true);
        else
            Log::Warning(kLog, "The scene has no \"Misc\"; no props are breakable");
        // Either group may be absent without a warning. Their vehicles are registered with neither
        // the AI driver nor map icons, unlike the mission's own units below.
        for (const char* units : {"PlayerUnitsMain", "PlayerUnits"}) {
            SceneObject* parent = LevelGroup(world, units, holder);
            if (!parent) continue;
            RegisterVehicles(*parent, false, false);
        }
        missionData.mainContentBuilt = true;
    }

    const std::string groupName = Str(kMissionPrefix, std::min(missionData.mission, kLastMission));
    SceneObject* group = holder ? DirectChild(*holder, groupName) : nullptr;
    if (!group) {
        Log::Warning(kLog, Str("The \"Mission\" holder has no \"", groupName, "\"; the mission has no objects of its own"));
        return;
    }
    Log::Info(kLog, "SetupDestructibles()");
    // Searched directly under the mission's group, so the level's "Misc" of the same name is not
    // registered a second time.
    if (SceneObject* misc = DirectChild(*group, "Misc"))
        DestructibleManager::AddDestructiblesFromChildren(*misc, "Dynamic", "None", "Destructible", true);
    Log::Info(kLog, "SetupUnits()");
    if (SceneObject* units = DirectChild(*group, "Units")) {
        RegisterVehicles(*units, GameData::AIController, true);
    }
    if (SceneObject* traffic = DirectChild(*group, "Traffic")) {
        Log::Info(kLog, "SetupTraffic()");
        // Traffic drives its lanes: it takes the AI driver the units take (none without AI).
        RegisterVehicles(*traffic, GameData::AIController, true);
    }
}

void MissionManager::InitBattleMode(World& world, SceneObject& playerSpawn) {
    // Prepares a battle without touching missionData, the holder or missionInProgress. The hero
    // stands at the given point, not at a marker looked up by name.
    InstallLinks();
    InitializeManagers(world);
    if (!CharacterManager::AddCharacter(CharacterManager::heroKind, CharacterManager::CONTROLLER::User, &playerSpawn)) {
        Log::Error(kLog, "The hero could not be built for the battle");
        return;
    }
    SceneObject* hero = Scripts::hammer ? Scripts::hammer->gameObject() : nullptr;
    CameraManager::UpdateSettings(CharacterManager::heroKind, hero);
    ApplyShopItems();
}

// --- the attempt ------------------------------------------------------------------------------------

void MissionManager::StartMission() {
    Log::Info(kLog, "StartMission()");
    MissionInput(true);
    // From here on Mission::Update counts time, ProcessTarget scores hits and MayEnd can pass.
    missionInProgress = true;
    Ask(MissionLinks::screens, "hideBanner", [](MissionInterface& i) { i.HideBanner(); });
}

void MissionManager::MissionInput(bool aState) {
    // One switch for everything that moves in an attempt. The hero is checked because set-up can
    // go on without one.
    if (auto* hero = Ravozi::Current()) hero->AllowInput(aState);
    CameraManager::AllowInput(aState);
    CharacterManager::AllowInputEnemies(aState);
    Ask(MissionLinks::vehicles, "vehiclesActive", [&](MissionVehicles& v) { v.SetActive(aState); });
    Ask(MissionLinks::spawners, "spawnersActive", [&](MissionSpawners& s) { s.SetActive(aState); });
    // The pointer is the inverse of play: hidden while input is on, shown once an ending turns it
    // off.
    Ask(MissionLinks::screens, "showPointer", [&](MissionInterface& i) { i.ShowPointer(!aState); });
    Data::pausingAllowed = aState;
}

// Widens a target such as "Enemy" into the types that count for it. An empty list means the target
// is a single type, which TargetReached compares by exact name. The lists are static, so the
// returned reference stays valid.
const std::vector<std::string>& MissionManager::TargetGroup(const std::string& aTarget) {
    static const std::vector<std::string> none;
    static const std::vector<std::string> enemy = {"EnemySuit", "EnemySwat", "EnemySoldier", "EnemyArmored",
                                                   "EnemyKatie"};
    static const std::vector<std::string> traffic = {
        "TrafficBus",        "TrafficSchoolBus", "TrafficSedan",      "TrafficDeliveryTruck",
        "TrafficHatchback",  "TrafficVan",       "TrafficPolice",     "TrafficTaxi",
        "TrafficSportsCar",  "TrafficTruck",     "TrafficTruckTrailer", "TrafficTruckGasTrailer"};
    static const std::vector<std::string> unit = {"Apache", "ArmyTruck", "ArmyTruckCloth", "F22",
                                                  "Helicopter", "Hind", "Limousine", "MammothTank",
                                                  "MissileTurret", "SwatVan", "Tank", "Turret", "Van"};
    if (aTarget == "Enemy") return enemy;
    if (aTarget == "Traffic") return traffic;
    if (aTarget == "Unit") return unit;
    return none;
}

void MissionManager::ProcessTarget(const std::string& aTarget, int32_t aScore) {
    if (!missionInProgress) return;
    // The battle screen starts its own round through StartMission; its kills are not the story's.
    if (BattleMode::Active()) return;

    // Added before the target check, so the hit that ends the mission is part of the score
    // CompleteMission stores.
    missionData.score += aScore;
    // Scenery worth nothing (a roof, a wall) pops no "+0".
    if (aScore != 0) {
        Ask(MissionLinks::screens, "scoreNotice", [&](MissionInterface& i) { i.ScoreNotice(aScore); });
    }

    // Matches part of the name, so "EnemySwat" and "EnemySuit" both count as enemies.
    if (Contains(aTarget, "Enemy")) {
        if (GadgetManager::GadgetOwned("CashForKills")) GameData::cash += aScore;
        Ask(MissionLinks::screens, "killStreakKill", [](MissionInterface& i) { i.KillStreakKill(); });
        Medal(kMedalEnemy, false);
    }
    if (Contains(aTarget, "Building")) {
        if (GadgetManager::GadgetOwned("CashForKills")) GameData::cash += aScore;
        Medal(kMedalBuilding, false);
    }
    // Here the name must match exactly: "MammothTank" does not advance the tank medal.
    if (aTarget == "Tank") Medal(kMedalTank, false);
    if (Contains(aTarget, "RedBarrel")) Medal(kMedalRedBarrel, false);

    // A type hit for the first time starts at 0 and becomes 1. This must precede TargetReached,
    // which decides by these counts.
    targetProgress[aTarget] += 1;
    if (TargetReached(aTarget)) CompleteMission();
}

bool MissionManager::TargetReached(const std::string& aTarget) {
    // The counts in targetProgress decide; targetsLeft is lowered alongside but not consulted.
    // With target "Enemy" and amount 3, two "EnemySwat" and one "EnemySuit" sum to 3 and reach it.
    const std::vector<std::string>& group = TargetGroup(missionData.target);
    if (!group.empty()) {
        if (std::find(group.begin(), group.end(), aTarget) != group.end()) missionData.targetsLeft -= 1;
        int32_t sum = 0;
        for (const std::string& member : group)
            if (auto it = targetProgress.find(member); it != targetProgress.end()) sum += it->second;
        return sum == missionData.targetAmount;
    }
    if (aTarget == missionData.target) missionData.targetsLeft -= 1;
    // Uses find so that asking about a target not yet hit adds no empty entry to the map.
    auto it = targetProgress.find(missionData.target);
    return it != targetProgress.end() && it->second == missionData.targetAmount;
}

// Spending during the attempt can outweigh earnings, so the result stops at 0: from 1000 to 1400
// gives 400, from 1000 to 700 gives 0.
int32_t MissionManager::CashEarned() { return std::max(0, GameData::cash - cashAtStart); }

// The endings clear missionInProgress, so a second one for the same attempt does nothing. With
// missionEnds off, none of them runs.
bool MissionManager::MayEnd() { return missionInProgress && GameData::missionEnds; }

void MissionManager::CompleteMission() {
    if (!MayEnd()) return;
    Log::Info(kLog, "CompleteMission()");
    MissionInput(false);
    missionInProgress = false;
    missionData.completed = true;
    // Same rule as in StoreMissionProgress: 0 means no earlier time, otherwise the lower one
    // stays. The live record must be up to date before it is merged.
    missionData.totalTime =
        missionData.totalTime == 0 ? missionData.time : std::min(missionData.totalTime, missionData.time);
    missionData.totalScore = std::max(missionData.totalScore, missionData.score);
    // Moves GameData::mission only; missionData.mission still names the mission just played, so
    // the result below goes to the right record.
    NextMission();
    StoreMissionProgress(missionData);
    SaveMissionProgress();
    ResetManagers();
    ReportOutcome("completed");
    // Asked for last, when the result is stored and the managers are reset, so the screen meets a
    // finished state.
    Ask(MissionLinks::screens, "resultsFlow", [](MissionInterface& i) { i.Results(); });
}

void MissionManager::FailMission() {
    if (!MayEnd()) return;
    Log::Info(kLog, "FailMission()");
    MissionInput(false);
    missionInProgress = false;
    // The second argument marks the hero's death for the medal. The attempt's score and time are
    // not moved into the totals, as only CompleteMission does that.
    StoreMissionProgress(missionData, true);
    SaveMissionProgress();
    PersistProgress();
    ResetManagers();
    ReportOutcome("failed");
    Ask(MissionLinks::screens, "gameOverFlow", [](MissionInterface& i) { i.GameOver(); });
}

void MissionManager::AbortMission() {
    if (!MayEnd()) return;
    Log::Info(kLog, "AbortMission()");
    MissionInput(false);
    missionInProgress = false;
    // Stored like a failure but without the hero's death, and no screen is asked for afterwards.
    StoreMissionProgress(missionData);
    SaveMissionProgress();
    PersistProgress();
    ResetManagers();
    ReportOutcome("aborted");
}

void MissionManager::ReportOutcome(const char* anOutcome) {
    // Headless runs print this when they end, so scripts and tests can tell how the attempt went.
    if (SceneObject* holder = missionHolder.get()) {
        // The world is reached through the holder, so an outcome without a holder is not reported.
        RunReport& report = holder->world().runReport();
        report.Set("mission", std::to_string(missionData.mission));
        report.outcome = anOutcome;
    }
}

void MissionManager::NextMission() {
    GameData::mission += 1;
    // The unlock is raised before the wrap. With loopMissionsAt at 30, winning mission 30 unlocks
    // 31 and then sends the player back to mission 1.
    if (GameData::mission > GameData::unlockedMissions) GameData::unlockedMissions = GameData::mission;
    if (GameData::mission > GameData::loopMissionsAt) GameData::mission = 1;
}

void MissionManager::ResetManagers() {
    Ask(MissionLinks::spawners, "resetSpawners", [](MissionSpawners& s) { s.Reset(); });
    Ask(MissionLinks::vehicles, "resetVehicles", [](MissionVehicles& v) { v.Reset(); });
}

void MissionManager::InstallLinks() {
    // Static objects outlive each attempt, so the raw pointers handed out stay valid, and a
    // repeated call just sets the same addresses again.
    static CharactersInMission charactersInMission;
    CharacterLinks::mission = &charactersInMission;
    static DestructionsInMission destructionsInMission;
    DestructibleManager::mission = &destructionsInMission;
    // Spawners and pick-ups follow the mission's set-up, ending and on/off switch.
    SpawnerManager::InstallLinks();
}

void MissionManager::ResetToDefaults() {
    // cashAtStart and the installed links are left alone; SetupMission sets both again.
    missionHolder = nullptr;
    missionScript = nullptr;
    missionData = MissionData();
    missionProgress.clear();
    targetProgress.clear();
    missionInProgress = false;
}

}  // namespace rv
