#pragma once
// The level's spawner registry: scene and run-time spawners, one spawn at a time (placement,
// turn, what is made), drops of spawners where something dies, and removal with a carrier.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/SpawnData.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"

namespace rv {

class Random;
class SceneObject;
class Spawner;
class World;
struct SpawnerData;

class SpawnerManager {
public:
    SpawnerManager() = delete;

    enum class TYPES { Enemy = 0, Vehicle = 1, PickUp = 2 };
    enum class ROTATION { None = 0, Random = 1, GameObject = 2, Offset = 3, InverseOffset = 4 };

    static inline int32_t spawnerCounter = 0;
    // Handles: a registry that outlives its scene reads its old entries as empty and drops them.
    static inline std::vector<Ref<SceneObject>> spawners;
    static inline Ref<SceneObject> spawnerHolder;
    // The mission's switch as last set; scene spawners that register later follow it.
    static inline bool spawnersActive = false;

    // Filled in by the parts that live elsewhere; an empty one is logged once and skipped.
    // VehicleManager.AddVehicle(type, AI, spawn data) then the vehicle switched on: true when made.
    static inline std::function<bool(const std::string&, const SpawnData&)> addVehicle;
    static std::function<void(const std::string&, int32_t)> DefaultProcessTarget();
    // Where carried troops are reported as kills; MissionManager.ProcessTarget unless replaced.
    static inline std::function<void(const std::string&, int32_t)> processTarget = DefaultProcessTarget();

    // Counts the registered spawners, makes a new holder "Spawners", switches every spawner off
    // and connects the characters and destructibles to the drops.
    static void Initialize(World& world);
    static void SetSpawnersActive(bool aBool);
    // The new spawner's record, or null for "None" or an unknown entry (logged).
    static SpawnerData* AddSpawner(const std::string& aType, const Vector3& aPosition);
    // "Random" in the list is taken out of it and one of the others is dropped.
    static void AddSpawners(const Vector3& aPosition, std::vector<std::string>& aSpawners);
    static bool Spawn(SceneObject& aSpawner, SpawnerData& aSpawnerData);
    static int32_t GetScore(const SpawnerData& aSpawnerData);
    static Vector3 GetOffset(const SpawnerData& aSpawnerData, Random& aRandom);
    static Vector3 GetPosition(const SceneObject& aSpawner, const SpawnerData& aSpawnerData, const Vector3& anOffset,
                               Random& aRandom);
    static Quaternion GetRotation(const SceneObject& aSpawner, const SpawnerData& aSpawnerData, const Vector3& anOffset,
                                  Random& aRandom);
    static SpawnData GetExistingSpawnData(SceneObject& aParent, SceneObject& anObject);
    // A record made by nobody in particular: the holder and its position.
    static SpawnData NewSpawnData();
    static void DestroySpawners(SceneObject* anObject, bool aState = false);
    // Every spawner below a node on or off; a range above 0 replaces theirs.
    static void SwitchSpawners(SceneObject& aNode, bool anOn, float aRange);
    static std::string GetRandomSpawner(Random& aRandom);
    static void Register(SceneObject& aSpawner);
    static void Unregister(SceneObject& aSpawner);
    // The live registered spawners, dead entries dropped.
    static std::vector<Spawner*> Live();
    static void Reset();
    static void Destroy();
    static void ResetToDefaults();
    // Connects the mission's set-up, ending and input switch to this manager and the pick-ups.
    static void InstallLinks();

    static const char* TypeName(TYPES aType);
    static const char* RotationName(ROTATION aRotation);
    static bool ParseType(const std::string& aName, TYPES& out);
    static bool ParseRotation(const std::string& aName, ROTATION& out);

private:
    // Logs "[SpawnerManager] <what> is not connected" the first time an empty link is met.
    static void ReportMissingOnce(const std::string& aWhat);
    static inline std::set<std::string> reported_;
};

}  // namespace rv
