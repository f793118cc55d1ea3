/*
 * Turns the player's fire input into shots: Weapons runs the gun and the rockets on separate
 * timers kept in the Apache record, and both fire along the gun's forward direction.
 */
#include "vehicles/ApacheUserController.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "vehicles/Apache.h"
#include "vehicles/VehicleGuns.h"

namespace rv {

RV_COMPONENT_KIND(ApacheUserController);

void ApacheUserController::Initialize() {
    HelicopterUserController::Initialize();
    apache = gameObject()->GetComponent<Apache>();
    // Set at once, without the spin-up that the AI's LiftOff goes through.
    if (Apache* a = apache.get()) a->apacheData.rotorSpeed = Helicopter::kPlayerRotorSpeed;
}

void ApacheUserController::Weapons() {
    Apache* a = apache.get();
    if (!a) return;
    ApacheData& d = a->apacheData;
    SceneObject* gun = d.gun.get();
    // TriggerTimer stands first so that it is called even when the gun or its flash is missing.
    if (VehicleGuns::TriggerTimer(primaryFire, d.currentRof, d.rof, deltaTime) && gun && d.muzzleFlash5) {
        VehicleGuns::Sound("Weapons/M4Fire", gun);
        VehicleGuns::Shoot(d.projectile, d.muzzleFlash5->transform().position(), gun->transform().forward(), nullptr, gameObject());
        VehicleGuns::Flash(d.muzzleFlash5.get());
    }
    if (!secondaryFire || !gun) return;
    // Counts only while secondary fire is held, so letting go freezes the wait.
    d.currentRof2 -= deltaTime;
    if (d.currentRof2 >= 0.0f) return;
    // Pods fire in turn: 3 moves on to 4, and 4 % 4 picks slot 0. Count and timer change before
    // the node check, so a missing pod still uses up its turn.
    ++currentLauncher;
    d.currentRof2 = d.rof2;
    SceneObject* node = d.launchers[static_cast<size_t>(currentLauncher % 4)].get();
    if (!node) return;
    VehicleGuns::Sound("Weapons/TankShot", d.rocketLauncher.get() ? d.rocketLauncher.get() : gun);
    VehicleGuns::Shoot(d.projectile2, node->transform().position(), gun->transform().forward(), nullptr, gameObject());
    VehicleGuns::Flash(node);
}

}  // namespace rv
