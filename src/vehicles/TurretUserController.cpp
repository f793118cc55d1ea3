/*
 * Lets the hero work an emplacement: a frame reads the triggers, handles getting off, turns the
 * mount, points the barrel along the camera's aim and then fires if the timer allows. The aim step
 * leaves its hit in hitData, which Shoot hands to the projectile, so aiming has to come first.
 * Initialize and Destroy pair up around the touch HUD.
 */
#include "vehicles/TurretUserController.h"

#include "combat/ProjectileManager.h"
#include "core/BattleMode.h"
#include "core/Data.h"
#include "core/GameData.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "vehicles/Turret.h"
#include "vehicles/VehicleGuns.h"

namespace rv {

RV_COMPONENT_KIND(TurretUserController);

void TurretUserController::SwitchHud(VehicleLinks::JoystickSet aSet, bool aBattle) {
    VehicleHud* hud = VehicleLinks::hud;
    if (!hud) VehicleLinks::ReportMissing(aBattle ? "updateBattleJoystickSet" : "updateJoystickSet");
    else if (aBattle) hud->UpdateBattleJoystickSet(aSet);
    else hud->UpdateJoystickSet(aSet);
}

void TurretUserController::Initialize() {
    turret = gameObject()->GetComponent<Turret>();
    continuesX = !GameData::mobile;
    if (!GameData::mobile) return;
    const bool battle = BattleMode::Active();
    SwitchHud(VehicleLinks::JoystickSet::Turret, battle);
    // Remembered rather than asked again in Destroy, as the battle mode may have changed by then.
    switchedHud = battle ? SwitchedHud::Battle : SwitchedHud::Story;
}

void TurretUserController::ControllerUpdate() {
    if (Data::pause) return;
    Turret* t = turret.get();
    if (!t) return;
    TurretData& d = t->turretData;
    deltaTime = time().deltaTime();
    // Without input both flags keep the values they already hold.
    if (HasInput()) {
        primaryFire = InputHeld("Fire1") || InputAxis("Fire1 Joystick Trigger") > 0.0f;
        use = InputPressed("Use");
    }
    if (use) {
        // Getting off swaps in the empty controller and calls Destroy on this one, so the frame
        // must end here.
        t->ExitVehicle();
        return;
    }
    const float x = InputAxis("Mouse X");
    VehicleGuns::TurnByStick(transform(), x, continuesX, storedY, maxAngle, lerpFactor);
    VehicleGuns::SwitchLoop(d.aimingSound.get(), x != 0.0f);

    Vector3 point;
    SceneObject* aimed = nullptr;
    VehicleGuns::CameraAim(*gameObject(), AimStart(), point, aimed, &hitData);
    aimObject_ = aimed;
    SceneObject* barrel = d.barrel.get();
    // Done before the shot, which flies along the barrel's forward direction.
    if (barrel) barrel->transform().LookAt(point);
    if (VehicleGuns::TriggerTimer(primaryFire, d.currentRof, d.rof, deltaTime)) {
        // Counted up before the test, so from 0 the first shot is number 1 and uses the second
        // flash, the next uses the first.
        ++currentBarrel;
        Shoot(currentBarrel % 2 == 0 ? d.muzzleFlash1.get() : d.muzzleFlash2.get());
    }
}

void TurretUserController::Shoot(SceneObject* aFlash) {
    TurretData& d = turret->turretData;
    SceneObject* barrel = d.barrel.get();
    if (!aFlash || !barrel) return;
    VehicleGuns::Sound(d.sound, barrel);
    ProjectileManager::AddProjectile(d.projectile, aFlash->transform().position(), barrel->transform().forward(), hitData, false);
    VehicleGuns::Flash(aFlash);
    VehicleGuns::Shake(kShake);
}

void TurretUserController::Destroy() {
    if (Turret* t = turret.get()) VehicleGuns::SwitchLoop(t->turretData.aimingSound.get(), false);
    if (switchedHud != SwitchedHud::None) SwitchHud(VehicleLinks::JoystickSet::Normal, switchedHud == SwitchedHud::Battle);
    // Cleared so that a repeated Destroy does not switch the HUD again.
    switchedHud = SwitchedHud::None;
    VehicleInputController::Destroy();
}

}  // namespace rv
