/*
 * Fires one missile for the player along the barrel and passes on the object under the aim as its
 * target, with sound and flash.
 */
#include "vehicles/MissileTurretUserController.h"

#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "vehicles/Turret.h"
#include "vehicles/VehicleGuns.h"

namespace rv {

RV_COMPONENT_KIND(MissileTurretUserController);

void MissileTurretUserController::Shoot(SceneObject* aFlash) {
    TurretData& d = turret->turretData;
    SceneObject* barrel = d.barrel.get();
    if (!aFlash || !barrel) return;
    SceneObject* aimed = aimObject_.get();
    // The name test is a substring match, so "MissileTurret2" is ruled out too; the missile is
    // then still fired, but with no target.
    SceneObject* target = aimed && aimed->name().find("MissileTurret") == std::string::npos ? aimed : nullptr;
    VehicleGuns::Sound(d.sound, barrel);
    VehicleGuns::Shoot(d.projectile, aFlash->transform().position(), barrel->transform().forward(), target, gameObject());
    VehicleGuns::Flash(aFlash);
}

}  // namespace rv
