/*
 * Loads a trail under a shot, switches its emission, and detaches it at the end so it outlives the
 * shot for a given time. SetEmission and Release accept a null trail, so callers need no check
 * when the template was missing.
 */
#include "combat/ProjectileTrail.h"

#include "core/Loader.h"
#include "core/ObjectExtensions.h"
#include "platform/core/Log.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/World.h"

namespace rv {

SceneObject* ProjectileTrail::Attach(SceneObject& aProjectile, const std::string& aPath) {
    SceneObject* trail = Loader::LoadTemplate(aProjectile.world(), aPath, &aProjectile);
    if (!trail) {
        Log::Error("ProjectileTrail", "No template " + aPath + ": the shot flies without a trail.");
        return nullptr;
    }
    trail->transform().SetLocalPosition(Vector3::zero());
    trail->transform().SetLocalRotation(Quaternion::identity());
    SetEmission(trail, false);
    return trail;
}

void ProjectileTrail::SetEmission(SceneObject* aTrail, bool aState) {
    if (!aTrail) return;
    ObjectExtensions::SetEmissionInChildren(*aTrail, aState);
    for (TrailRenderer* t : aTrail->GetComponentsInChildren<TrailRenderer>(true)) t->emitting = aState;
}

void ProjectileTrail::Release(SceneObject* aTrail, SceneObject* aNewParent, float aSeconds) {
    if (!aTrail) return;
    // Moved first: left as a child, it would vanish or be pooled along with the projectile.
    aTrail->transform().SetParent(aNewParent ? &aNewParent->transform() : nullptr, true);
    SetEmission(aTrail, false);
    aTrail->world().Destroy(aTrail, aSeconds);
}

}  // namespace rv
