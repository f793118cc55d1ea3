/*
 * Keeps the list of live spawners and carries out their spawns. Spawners join through Register or
 * AddSpawner, and Spawner::Update calls Spawn, which works out offset, position and rotation and
 * hands them to the character, vehicle or pick-up side. Initialize must run before AddSpawner,
 * because new spawners hang under the holder it makes. Small adapter objects let characters,
 * destructibles and missions reach this manager through link pointers. The state is static and
 * outlives a scene, so dead handles are pruned before the list is walked.
 */
#include "missions/SpawnerManager.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "characters/CharacterLinks.h"
#include "characters/CharacterSpawners.h"
#include "characters/CharacterManager.h"
#include "combat/DestructibleManager.h"
#include "core/Data.h"
#include "core/Dictionary.h"
#include "missions/MissionLinks.h"
#include "missions/MissionSpawners.h"
#include "missions/MissionManager.h"
#include "missions/PickUpManager.h"
#include "missions/Spawner.h"
#include "missions/SpawnerData.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Str.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace rv {
namespace {

// Both tables are indexed by the enum's number, so their order and length must match TYPES and
// ROTATION, as must the loop limits 3 and 5 in the parsers.
constexpr const char* kTypeNames[] = {"Enemy", "Vehicle", "PickUp"};
constexpr const char* kRotationNames[] = {"None", "Random", "GameObject", "Offset", "InverseOffset"};

// The result is a borrowed pointer into Data::Shared; it is null when there is no data, no such
// section or the section is not a dictionary.
const Dictionary* Section(const char* aName) {
    const DicEntry* e = Data::Shared ? Data::Shared->Find(aName) : nullptr;
    return e && e->type == EntryType::DICT ? e->d().get() : nullptr;
}

void Prune() {
    std::erase_if(SpawnerManager::spawners, [](const Ref<SceneObject>& r) { return !r.alive(); });
}

}  // namespace

void SpawnerManager::ReportMissingOnce(const std::string& aWhat) {
    // The insert reports whether the text is new, which limits the log to one line per text until
    // ResetToDefaults.
    if (reported_.insert(aWhat).second) Log::Error("SpawnerManager", Str(aWhat, " is not connected: skipped."));
}

const char* SpawnerManager::TypeName(TYPES aType) { return kTypeNames[static_cast<int>(aType)]; }
const char* SpawnerManager::RotationName(ROTATION aRotation) { return kRotationNames[static_cast<int>(aRotation)]; }

// On an unknown name `out` is left untouched, so the caller must look at the result first.
bool SpawnerManager::ParseType(const std::string& aName, TYPES& out) {
    for (int k = 0; k < 3; ++k)
        if (aName == kTypeNames[k]) {
            out = static_cast<TYPES>(k);
            return true;
        }
    return false;
}

bool SpawnerManager::ParseRotation(const std::string& aName, ROTATION& out) {
    for (int k = 0; k < 5; ++k)
        if (aName == kRotationNames[k]) {
            out = static_cast<ROTATION>(k);
            return true;
        }
    return false;
}

namespace {
// A character's death, a destruction and a boss's stages start and switch the level's spawners.
class SpawnersForCharacters final : public CharacterSpawners {
public:
    void StartSpawners(const std::vector<std::string>& aList, const Vector3& aPosition) override {
        // AddSpawners erases "Random" from the list it is given, so it works on a copy and the
        // caller's const list stays whole.
        std::vector<std::string> copy = aList;
        SpawnerManager::AddSpawners(aPosition, copy);
    }
    void SwitchSpawners(SceneObject& aNode, bool anOn, float aRange) override {
        SpawnerManager::SwitchSpawners(aNode, anOn, aRange);
    }
};
}  // namespace

void SpawnerManager::Initialize(World& world) {
    Prune();
    // Counted after pruning, so handles left from an earlier scene do not add to the number.
    spawnerCounter = static_cast<int32_t>(spawners.size());
    spawnerHolder = world.CreateObject("Spawners");
    SetSpawnersActive(false);
    // Static, because the two link pointers set below keep its address after this function
    // returns.
    static SpawnersForCharacters spawnersForCharacters;
    CharacterLinks::spawners = &spawnersForCharacters;
    DestructibleManager::spawners = &spawnersForCharacters;
}

// The raw pointers are for immediate use: they do not notice when a spawner dies. Pruning first
// lets the loop follow each handle without a null test.
std::vector<Spawner*> SpawnerManager::Live() {
    Prune();
    std::vector<Spawner*> out;
    for (const Ref<SceneObject>& r : spawners)
        if (Spawner* s = r->GetComponent<Spawner>()) out.push_back(s);
    return out;
}

void SpawnerManager::SetSpawnersActive(bool aBool) {
    spawnersActive = aBool;
    for (Spawner* s : Live()) s->spawnerActive = aBool;
}

void SpawnerManager::Register(SceneObject& aSpawner) {
    Prune();
    // A second registration of the same object is ignored, so one spawner cannot be listed twice
    // by this path.
    for (const Ref<SceneObject>& r : spawners)
        if (r.get() == &aSpawner) return;
    spawners.emplace_back(&aSpawner);
}

void SpawnerManager::Unregister(SceneObject& aSpawner) {
    // Dead handles go in the same pass as the one asked for.
    std::erase_if(spawners, [&](const Ref<SceneObject>& r) { return !r.alive() || r.get() == &aSpawner; });
}

SpawnerData* SpawnerManager::AddSpawner(const std::string& aType, const Vector3& aPosition) {
    // Counts requests, so "None" and names that are not found raise it too.
    spawnerCounter += 1;
    if (aType == "None") return nullptr;
    SceneObject* holder = spawnerHolder.get();
    if (!holder) {
        Log::Error("SpawnerManager", Str("AddSpawner(", aType, ") before Initialize: nothing created."));
        return nullptr;
    }
    const Dictionary* section = Section("Spawners");
    const DicEntry* entry = section ? section->Find(aType) : nullptr;
    if (!entry || entry->type != EntryType::DICT) {
        Log::Error("SpawnerManager", Str("No such spawner (", aType, ") in SharedData.txt: nothing created."));
        return nullptr;
    }
    SpawnerData data = SpawnerData::FromEntry(aType, *entry->d());
    World& world = holder->world();
    SceneObject* object = world.CreateObject("Spawner", holder);
    object->transform().SetPosition(aPosition);
    auto* spawner = object->AddComponent<Spawner>();
    // Initialize marks the spawner dynamic, which makes its Start return early. That is why the
    // registry entry is added by hand on the next line.
    spawner->Initialize(data, true);
    spawners.emplace_back(object);
    // Points into the component, so it is valid just as long as the spawner lives; callers may
    // adjust the record through it.
    return &spawner->spawnerData;
}

void SpawnerManager::AddSpawners(const Vector3& aPosition, std::vector<std::string>& aSpawners) {
    if (aSpawners.empty()) return;
    auto random = std::find(aSpawners.begin(), aSpawners.end(), "Random");
    if (random != aSpawners.end()) {
        aSpawners.erase(random);
        // A list that held only "Random" has nothing left to choose from.
        if (aSpawners.empty()) return;
        SceneObject* holder = spawnerHolder.get();
        if (!holder) {
            Log::Error("SpawnerManager", "AddSpawners before Initialize: nothing created.");
            return;
        }
        // The pick serves as an index, which relies on the integer Range leaving out its upper
        // end: three names give 0, 1 or 2.
        int pick = holder->world().random().Range(0, static_cast<int>(aSpawners.size()));
        AddSpawner(aSpawners[static_cast<size_t>(pick)], aPosition);
        return;
    }
    for (const std::string& name : aSpawners) AddSpawner(name, aPosition);
}

// Scales a random point of the unit circle and lays it flat. The point (0.5, 0) with a factor of 4
// gives the offset (2, 0, 0).
Vector3 SpawnerManager::GetOffset(const SpawnerData& aSpawnerData, Random& aRandom) {
    Vector2 c = aRandom.InsideUnitCircle();
    float k = aRandom.Range(aSpawnerData.minMaxOffset.x, aSpawnerData.minMaxOffset.y);
    return {c.x * k, 0.0f, c.y * k};
}

// With ROTATION::GameObject the given offset is not used: the thing is placed in the spawner's own
// axes, up to x to either side and a whole number of units ahead. A minMaxOffset of (2, 5) and a
// draw of 3.7 ahead give 3.
Vector3 SpawnerManager::GetPosition(const SceneObject& aSpawner, const SpawnerData& aSpawnerData,
                                    const Vector3& anOffset, Random& aRandom) {
    const Transform& t = aSpawner.transform();
    if (aSpawnerData.rotation != ROTATION::GameObject) return t.position() + anOffset;
    float side = aRandom.Range(-aSpawnerData.minMaxOffset.x, aSpawnerData.minMaxOffset.x);
    float ahead = std::trunc(aRandom.Range(0.0f, aSpawnerData.minMaxOffset.y));
    return t.position() + t.right() * side + t.forward() * ahead;
}

Quaternion SpawnerManager::GetRotation(const SceneObject& aSpawner, const SpawnerData& aSpawnerData,
                                       const Vector3& anOffset, Random& aRandom) {
    switch (aSpawnerData.rotation) {
        case ROTATION::None: return Quaternion::identity();
        case ROTATION::Random: return aRandom.Rotation();
        case ROTATION::GameObject: return aSpawner.transform().rotation();
        // The offset points from the spawner to the new thing, so this turns it outward;
        // InverseOffset turns it back towards the spawner.
        case ROTATION::Offset: return Quaternion::LookRotation(anOffset);
        case ROTATION::InverseOffset: return Quaternion::LookRotation(-anOffset);
    }
    return Quaternion::identity();
}

bool SpawnerManager::Spawn(SceneObject& aSpawner, SpawnerData& aSpawnerData) {
    Random& random = aSpawner.world().random();
    SpawnData spawn;
    spawn.gameObject = &aSpawner;
    // Drawn once and passed on to both calls below, so that position and facing agree.
    spawn.offset = GetOffset(aSpawnerData, random);
    spawn.position = GetPosition(aSpawner, aSpawnerData, spawn.offset, random);
    spawn.rotation = GetRotation(aSpawner, aSpawnerData, spawn.offset, random);
    switch (aSpawnerData.type) {
        case TYPES::Enemy:
            return CharacterManager::AddCharacter(aSpawnerData.subType, CharacterManager::CONTROLLER::AI, spawn);
        case TYPES::Vehicle:
            // Without the vehicle part nothing appears, so nothing may be counted as spawned.
            if (!addVehicle) {
                ReportMissingOnce("addVehicle");
                return false;
            }
            return addVehicle(aSpawnerData.subType, spawn);
        case TYPES::PickUp:
            // A pick-up that could not be made (logged) is no spawn: the amount stays.
            return PickUpManager::AddPickUp(aSpawnerData.subType, spawn.position) != nullptr;
    }
    return false;
}

// Pick-ups score 0; the other two types read "score" from the content entry named by subType.
int32_t SpawnerManager::GetScore(const SpawnerData& aSpawnerData) {
    const char* sectionName = nullptr;
    if (aSpawnerData.type == TYPES::Vehicle) sectionName = "Vehicles";
    else if (aSpawnerData.type == TYPES::Enemy) sectionName = "Characters";
    else return 0;
    const Dictionary* section = Section(sectionName);
    if (!section) {
        Log::Error("SpawnerManager", Str("No \"", sectionName, "\" content: ", aSpawnerData.subType, " scores 0."));
        return 0;
    }
    return section->Get(aSpawnerData.subType).d()->Get("score").i();
}

SpawnData SpawnerManager::GetExistingSpawnData(SceneObject& aParent, SceneObject& anObject) {
    SpawnData spawn;
    spawn.gameObject = &aParent;
    spawn.position = anObject.transform().position();
    spawn.rotation = anObject.transform().rotation();
    return spawn;
}

// Without a holder the record keeps its default values.
SpawnData SpawnerManager::NewSpawnData() {
    SpawnData spawn;
    if (SceneObject* holder = spawnerHolder.get()) {
        spawn.gameObject = holder;
        spawn.position = holder->transform().position();
    }
    return spawn;
}

void SpawnerManager::DestroySpawners(SceneObject* anObject, bool aState) {
    if (!anObject) return;
    for (Spawner* s : anObject->GetComponentsInChildren<Spawner>(true)) {
        if (aState) {
            int32_t score = GetScore(s->spawnerData);
            // What the spawner had not yet made is reported one by one: an amount of 3 gives three
            // reports with the same score. This must come before Destroy, which gives up the
            // spawner.
            for (int32_t k = 0; k < s->spawnerData.amount; ++k) {
                if (processTarget) processTarget(s->spawnerData.subType, score);
                else ReportMissingOnce("processTarget");
            }
        }
        s->Destroy();
    }
}

void SpawnerManager::SwitchSpawners(SceneObject& aNode, bool anOn, float aRange) {
    for (Spawner* s : aNode.GetComponentsInChildren<Spawner>(true)) {
        if (aRange > 0.0f) s->spawnerData.range = aRange;
        s->spawnerActive = anOn;
    }
}

// Chooses among the keys of the content section, not among registered spawners, and falls back to
// "None", which AddSpawner ignores.
std::string SpawnerManager::GetRandomSpawner(Random& aRandom) {
    const Dictionary* section = Section("Spawners");
    if (!section || section->empty()) return "None";
    std::vector<std::string> keys = section->Keys();
    return keys[static_cast<size_t>(aRandom.Range(0, static_cast<int>(keys.size())))];
}

// Empties the list without destroying the objects or touching the holder.
void SpawnerManager::Reset() {
    spawnerCounter = 0;
    spawners.clear();
}

void SpawnerManager::Destroy() {
    Reset();
    // The holder is the way to its world, so it is destroyed before the handle is let go.
    if (SceneObject* holder = spawnerHolder.get()) holder->world().Destroy(holder);
    spawnerHolder.reset();
}

void SpawnerManager::ResetToDefaults() {
    Reset();
    // Just forgets the holder; unlike Destroy, it leaves the object in its world.
    spawnerHolder.reset();
    spawnersActive = false;
    addVehicle = nullptr;
    processTarget = DefaultProcessTarget();
    reported_.clear();
}

std::function<void(const std::string&, int32_t)> SpawnerManager::DefaultProcessTarget() {
    return [](const std::string& aTarget, int32_t aScore) { MissionManager::ProcessTarget(aTarget, aScore); };
}

namespace {
// The mission's set-up, ending and on/off switch reach the spawner and pick-up managers.
class SpawnersForMissions final : public MissionSpawners {
public:
    void InitializeSpawners(World& world) override { SpawnerManager::Initialize(world); }
    void InitializePickUps(World& world) override { PickUpManager::Initialize(world); }
    void Reset() override { SpawnerManager::Reset(); }
    void SetActive(bool aState) override { SpawnerManager::SetSpawnersActive(aState); }
};
}  // namespace

void SpawnerManager::InstallLinks() {
    // Static for the same reason as in Initialize: the link keeps the address.
    static SpawnersForMissions spawnersForMissions;
    MissionLinks::spawners = &spawnersForMissions;
}

}  // namespace rv
