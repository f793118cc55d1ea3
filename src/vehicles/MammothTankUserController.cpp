/*
 * Fires two independent weapons for the driver of a mammoth tank, each with its own timer and
 * barrel counter. Weapons runs before Aim in the inherited frame update, so the grenade target is
 * moved to the aim point worked out the frame before. Initialize must have found the tank, or
 * neither weapon fires.
 */
#include "vehicles/MammothTankUserController.h"

#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "vehicles/MammothTank.h"
#include "vehicles/VehicleGuns.h"

namespace rv {

RV_COMPONENT_KIND(MammothTankUserController);

void MammothTankUserController::Initialize() {
    TankUserController::Initialize();
    mammothTank = gameObject()->GetComponent<MammothTank>();
    // An object of this name already in the world is reused, so setting up again adds no second
    // target.
    SceneObject* target = world().Find(kGrenadeTargetName);
    if (!target) target = world().CreateObject(kGrenadeTargetName);
    grenadeTarget = target;
}

void MammothTankUserController::Weapons() {
    MammothTank* t = mammothTank.get();
    if (!t) return;
    MammothTankData& d = t->mammothTankData;
    if (SceneObject* target = grenadeTarget.get()) target->transform().SetPosition(aimPoint);
    SceneObject* barrel = d.barrel.get();
    if (VehicleGuns::TriggerTimer(primaryFire, d.currentRof, d.rof, deltaTime) && barrel) {
        // The count goes up before the test: shot 1 is odd and uses muzzleFlash2, shot 2 uses
        // muzzleFlash1. It advances even when that flash is missing, so the other barrel still
        // gets its turn.
        ++currentBarrel1;
        SceneObject* flash = currentBarrel1 % 2 == 0 ? d.muzzleFlash1.get() : d.muzzleFlash2.get();
        if (flash) {
            VehicleGuns::Sound(d.sound, barrel);
            VehicleGuns::Shoot(d.projectile, flash->transform().position(), barrel->transform().forward(), nullptr, nullptr);
            VehicleGuns::Flash(flash);
            VehicleGuns::Shake(kCannonShake);
        }
    }
    if (VehicleGuns::TriggerTimer(secondaryFire, d.currentRof2, d.rof2, deltaTime) && barrel) {
        ++currentBarrel2;
        SceneObject* flash = currentBarrel2 % 2 == 0 ? d.muzzleFlash3.get() : d.muzzleFlash4.get();
        if (flash) {
            VehicleGuns::Sound(d.sound2, d.launcher.get() ? d.launcher.get() : barrel);
            VehicleGuns::Shoot(d.projectile2, flash->transform().position(), barrel->transform().forward(), grenadeTarget.get(), gameObject());
            VehicleGuns::Flash(flash);
            VehicleGuns::Shake(kShellShake);
        }
    }
}

}  // namespace rv
