#pragma once
// Named pools of pre-made, reusable scene objects (bullets, rockets, explosions, impact effects),
// so frequent effects do not create and destroy objects during play.
#include <map>
#include <memory>
#include <string>

#include "platform/scene/Ref.h"

namespace rv {

class PoolData;
class PoolVisualizer;
class SceneObject;
class World;

class PoolManager {
public:
    PoolManager() = delete;

    static inline Ref<SceneObject> poolHolder;
    static inline std::map<std::string, std::shared_ptr<PoolData>> availablePools;
    static inline Ref<PoolVisualizer> poolVisualizer;
    static inline bool debug = false;

    // Finds or creates the scene object "Pools" and starts with no pools (each level calls it).
    static void Initialize(World& world);
    // Fills a pool from aPath + aPrefab + "_Prefab" and stores it under aPrefab (replacing an
    // earlier pool of that name). A missing template gives an empty pool and a log line.
    static std::shared_ptr<PoolData> CreatePool(World& world, const std::string& aPath, const std::string& aPrefab, int anAmount);
    static bool DoesPoolExist(const std::string& aPoolName);
    static SceneObject* GetObjectFromPool(const std::string& aPoolName);
    // Without such a pool the object is destroyed instead; an object that is not in use from the
    // pool is left alone and logged.
    static void ReturnObjectToPool(const std::string& aPoolName, SceneObject* anObject);
    // Takes back every object in use and destroys every pool.
    static void Reset();
    // Reset, and forgets the pool holder, the visualizer and the debug switch.
    static void ResetToDefaults();
};

}  // namespace rv
