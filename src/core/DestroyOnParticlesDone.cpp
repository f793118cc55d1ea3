/*
 * Plays a pooled effect once and hands it back to its pool. Initialize arms the component, and
 * Update polls the particle systems until none is active, then disarms it.
 */
#include "core/DestroyOnParticlesDone.h"

#include "core/PoolManager.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"

namespace rv {

RV_COMPONENT_KIND(DestroyOnParticlesDone);

void DestroyOnParticlesDone::Initialize(const std::string& aPrefab, int bloodColor) {
    prefab_ = aPrefab;
    initialized_ = true;
    // Only prefabs with "BloodSplats" in their name are tinted; others keep their start colour.
    bool blood = aPrefab.find("BloodSplats") != std::string::npos;
    Color tint = bloodColor == 1 ? Color{0.3764706f, 0.011764706f, 0.011764706f, 1.0f} : Color{0.13333334f, 0.34901962f, 0.0f, 1.0f};
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) {
        p->looping = false;
        if (blood) p->startColor = tint;
    }
}

void DestroyOnParticlesDone::Update() {
    if (!initialized_) return;
    // Asked every frame by every effect in flight: the list keeps its room.
    gameObject()->GetComponentsInChildren(particleScratch_, true);
    // One system still alive or with particles left keeps the whole effect out of the pool.
    for (ParticleSystem* p : particleScratch_)
        if (p->IsAlive() || p->particleCount() > 0) return;
    // Disarmed before the return, so a further Update cannot return the object twice; the next use
    // must call Initialize again.
    initialized_ = false;
    PoolManager::ReturnObjectToPool(prefab_, gameObject());
}

}  // namespace rv
