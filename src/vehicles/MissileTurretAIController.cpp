/*
 * Fires one missile from the given muzzle along the barrel, handing over the current target object
 * and this turret as sender. The shot is skipped when the muzzle or barrel is missing.
 */
#include "vehicles/MissileTurretAIController.h"

#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "vehicles/Turret.h"
#include "vehicles/VehicleGuns.h"

namespace rv {

RV_COMPONENT_KIND(MissileTurretAIController);

void MissileTurretAIController::Shoot(SceneObject* aFlash) {
    SceneObject* barrel = turret->turretData.barrel.get();
    if (!aFlash || !barrel) return;
    // The sound is fixed here, not taken from the turret's record.
    VehicleGuns::Sound("Weapons/MissileTurretShot", barrel);
    VehicleGuns::Shoot(turret->turretData.projectile, aFlash->transform().position(), barrel->transform().forward(),
                       targetData.gameObject.get(), gameObject());
}

}  // namespace rv
