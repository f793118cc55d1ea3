/*
 * Keeps named pools in a static map and forwards requests by name to the PoolData that owns the
 * objects. CreatePool sets up the shared root on first use, and lookups go through DoesPoolExist,
 * so a pool whose holder is gone counts as missing. The visualizer shares ownership of the same
 * pools: a replaced pool stays in its list, and alive, until Initialize or Reset clears it.
 */
#include "core/PoolManager.h"

#include "core/PoolData.h"
#include "core/PoolVisualizer.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace rv {

RV_COMPONENT_KIND(PoolVisualizer);

void PoolManager::Initialize(World& world) {
    SceneObject* root = world.Find("Pools");
    if (!root) root = world.CreateObject("Pools");
    poolHolder = root;
    PoolVisualizer* visualizer = root->GetComponent<PoolVisualizer>();
    if (!visualizer) visualizer = root->AddComponent<PoolVisualizer>();
    // Drops the records without returning or destroying pooled objects; that work belongs to
    // Reset.
    visualizer->allPoolData.clear();
    poolVisualizer = visualizer;
    availablePools.clear();
}

std::shared_ptr<PoolData> PoolManager::CreatePool(World& world, const std::string& aPath, const std::string& aPrefab, int anAmount) {
    if (!poolHolder) Initialize(world);
    auto pool = std::make_shared<PoolData>();
    pool->Initialize(world, poolHolder.get(), aPath, aPrefab, anAmount);
    // The old pool takes its objects back first, so that those in use are below its holder again
    // and go with it when it is destroyed.
    if (auto old = availablePools.find(aPrefab); old != availablePools.end() && old->second->holder) {
        old->second->ReturnAll();
        world.Destroy(old->second->holder.get());
    }
    availablePools[aPrefab] = pool;
    if (poolVisualizer) poolVisualizer->allPoolData.push_back(pool);
    return pool;
}

bool PoolManager::DoesPoolExist(const std::string& aPoolName) {
    auto it = availablePools.find(aPoolName);
    // A pool whose scene went away is as good as none.
    return it != availablePools.end() && it->second->holder && it->second->valid();
}

SceneObject* PoolManager::GetObjectFromPool(const std::string& aPoolName) {
    if (!DoesPoolExist(aPoolName)) return nullptr;
    return availablePools[aPoolName]->GetObject();
}

void PoolManager::ReturnObjectToPool(const std::string& aPoolName, SceneObject* anObject) {
    if (!anObject) return;
    if (!DoesPoolExist(aPoolName)) {
        if (debug) Log::Info("PoolManager", Str("No pool ", aPoolName, ": destroying ", anObject->name()));
        anObject->world().Destroy(anObject);
        return;
    }
    availablePools[aPoolName]->ReturnObject(anObject);
}

void PoolManager::ResetToDefaults() {
    Reset();
    poolHolder.reset();
    poolVisualizer.reset();
    debug = false;
}

void PoolManager::Reset() {
    for (auto& [name, pool] : availablePools) {
        // An empty holder means the pool's scene objects are already gone or were never made, so
        // there is no world to reach through it.
        if (!pool->holder) continue;
        pool->ReturnAll();
        pool->holder->world().Destroy(pool->holder.get());
    }
    availablePools.clear();
    if (poolVisualizer) poolVisualizer->allPoolData.clear();
}

}  // namespace rv
