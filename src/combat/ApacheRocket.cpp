/*
 * Moves a rocket frame by frame: FrameStep probes the stretch ahead, then either bursts the rocket
 * where it is or advances and tilts it. A hit or old age ends in Destroy, which hands off the
 * trail.
 */
#include "combat/ApacheRocket.h"

#include "combat/AreaDamageManager.h"
#include "combat/ExplosionManager.h"
#include "combat/ProjectileManager.h"
#include "combat/ProjectileTrail.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"

namespace rv {

RV_COMPONENT_KIND(ApacheRocket);

void ApacheRocket::InitializeSpecific() { trail = ProjectileTrail::Attach(*gameObject(), "Effects/MissileTrail_Prefab"); }

void ApacheRocket::FrameStep(float dt) {
    ProjectileData& d = projectileData;
    if (firstFrame_) ProjectileTrail::SetEmission(trail.get(), true);
    // The probe covers this frame's travel plus 0.1, so a fast rocket does not step over a thin
    // collider: speed 100 and dt 0.02 give 2.1.
    if (CastAhead(d.speed * dt + 0.1f)) {
        hitData = ProjectileManager::RayCastHitToHitData(rayCastHit);
        Vector3 at = transform().position();
        ExplosionManager::AddExplosion(d.explosion, at);
        AreaDamageManager::AddAreaDamage("Small", at, d.sender.get());
        Destroy();
        return;
    }
    transform().SetPosition(transform().position() + transform().up() * (d.speed * dt));
    transform().Rotate(Vector3::right(), kDropDegreesPerFrame, Space::Self);
    // The probe looks where the rocket now flies, not where it was launched.
    d.direction = transform().up();
    if (AgeLife(dt)) Destroy();
}

void ApacheRocket::Destroy() {
    if (finished_) return;
    finished_ = true;
    // Released before the rocket's own object goes, so the trail can outlast it.
    ProjectileTrail::Release(trail.get(), ExplosionManager::explosionHolder.get(), 2.0f);
    trail.reset();
    StopSound();
    ReleaseObject();
}

}  // namespace rv
