/*
 * Gives the guided missile its choice of targets, its tracking and its own way to end.
 */
#include "combat/Missile.h"

#include "core/GameLayers.h"
#include "combat/ExplosionManager.h"
#include "combat/F22Missile.h"
#include "combat/ProjectileTrail.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Layers.h"
#include "platform/scene/World.h"

namespace rv {

RV_COMPONENT_KIND(Missile);
// F22Missile adds no code of its own, so its kind is named here beside its base.
RV_COMPONENT_KIND(F22Missile);

bool Missile::WantsToSteer() const {
    SceneObject* target = projectileData.target.get();
    return target && Layers::InMask(target->layer(), GameLayers::kMissileTargetMask);
}

bool Missile::TrackAimPoint() {
    SceneObject* target = projectileData.target.get();
    if (!target) {
        // Its target is gone: it flies on straight from here.
        homeTo = false;
        return true;
    }
    // Copied afresh on each call, so the aim point follows a moving target.
    projectileData.endPosition = target->transform().position();
    return true;
}

void Missile::ReleaseTrail() { ProjectileTrail::Release(trail.get(), ExplosionManager::explosionHolder.get(), 2.0f); }

void Missile::Destroy() {
    if (finished_) return;
    finished_ = true;
    // The trail is handed to the explosion holder before the missile's object is destroyed;
    // finished_ is already set, so a second call does nothing.
    ReleaseTrail();
    trail.reset();
    StopSound();
    world().Destroy(gameObject());
}

}  // namespace rv
