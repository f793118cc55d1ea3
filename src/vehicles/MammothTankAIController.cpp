/*
 * Runs the tank's gunner as a state machine: Aim turns the guns and picks a weapon, Act fires one
 * shot and returns to aiming or starts the rest. The shared cooldown count decides the weapon,
 * cannons from 6 down to 4 and launchers from 3 down to 1, and at 0 the rest begins.
 * currentWeaponSide alternates left and right for both weapons.
 */
#include "vehicles/MammothTankAIController.h"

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

RV_COMPONENT_KIND(MammothTankAIController);

void MammothTankAIController::Initialize() { mammothTank = gameObject()->GetComponent<MammothTank>(); }

GunData* MammothTankAIController::LiveGun() {
    MammothTank* t = mammothTank.get();
    // A destroyed tank yields null, just as a missing one does.
    return t && !t->vehicleData.destroyed ? &t->mammothTankData : nullptr;
}

void MammothTankAIController::RunTimers(GunData& aGun) {
    GunnerAIController::RunTimers(aGun);
    // The launchers reload on their own timer, even while the cannons are firing.
    mammothTank->mammothTankData.currentRof2 -= deltaTime;
}

void MammothTankAIController::Act() {
    MammothTankData& d = mammothTank->mammothTankData;
    switch (state) {
        case State::FIRE1:
            currentWeaponSide = -currentWeaponSide;
            d.currentRof = d.rof;
            if (currentWeaponSide == -1) {
                Cannon(d.muzzleFlash1.get());
            } else {
                Cannon(d.muzzleFlash2.get());
                // Only the muzzleFlash2 side lowers the count, so one step stands for a pair of
                // shots. As the side starts at -1 and flips first, the opening burst has five
                // cannon shots (2, 1, 2, 1, 2) before the count reaches 3; later bursts begin on
                // side 1 and have six.
                --cooldown;
            }
            state = State::AIM;
            break;
        case State::FIRE2:
            currentWeaponSide = -currentWeaponSide;
            d.currentRof2 = d.rof2;
            if (currentWeaponSide == -1) {
                Shell(d.muzzleFlash3.get());
                state = State::AIM;
                break;
            }
            Shell(d.muzzleFlash4.get());
            // Counts pairs as the cannons do: from 3, six shells bring it to 0.
            if (--cooldown <= 0) {
                VehicleGuns::SwitchLoop(d.aimingSound.get(), true);
                state = State::COOLDOWN;
            } else {
                state = State::AIM;
            }
            break;
        case State::COOLDOWN:
            cooldownTimer -= deltaTime;
            RestGun(d.turret.get(), d.aimSpeed * deltaTime, d.aimingSound.get());
            if (cooldownTimer <= 0.0f) {
                // Timer and count are refilled together; with the count left at 0, Aim would
                // choose no weapon again.
                cooldownTimer = kRestSeconds;
                cooldown = kBurst;
                state = State::IDLE;
            }
            break;
        default: break;
    }
}

void MammothTankAIController::Aim() {
    MammothTankData& d = mammothTank->mammothTankData;
    SceneObject* turret = d.turret.get();
    if (!turret) return;
    const float step = d.aimSpeed * deltaTime;
    const float angle = *TurnGun(turret, d.barrel.get(), targetData.position, step);
    if (SceneObject* launcher = d.launcher.get()) {
        Transform& l = launcher->transform();
        const Quaternion goal =
            VehicleGuns::BarrelGoal(l.position(), targetData.position, turret->transform().forward()) * Quaternion::Euler(-kLauncherRise, 0.0f, 0.0f);
        // Here step is the share of the remaining turn, not degrees: 0.1 closes a tenth of the
        // gap.
        l.SetRotation(Quaternion::Slerp(l.rotation(), goal, step));
    }
    if (!OnTarget(angle, d, d.aimingSound.get())) return;
    // Each weapon also waits for its own reload timer to drop below zero; until then the state
    // stays as it is and the guns keep tracking.
    if (cooldown >= 4 && d.currentRof < 0.0f) state = State::FIRE1;
    else if (cooldown >= 1 && cooldown < 4 && d.currentRof2 < 0.0f) state = State::FIRE2;
}

void MammothTankAIController::Cannon(SceneObject* aFlash) {
    MammothTankData& d = mammothTank->mammothTankData;
    SceneObject* barrel = d.barrel.get();
    // A missing part drops the shot, but Act has already restarted the reload and flipped the
    // side, so the cycle goes on.
    if (!aFlash || !barrel) return;
    VehicleGuns::Sound(d.sound, barrel);
    VehicleGuns::Shoot(d.projectile, aFlash->transform().position(), barrel->transform().forward(), nullptr, nullptr);
    VehicleGuns::Flash(aFlash, kFlashParticles);
}

void MammothTankAIController::Shell(SceneObject* aFlash) {
    MammothTankData& d = mammothTank->mammothTankData;
    SceneObject* barrel = d.barrel.get();
    if (!aFlash || !barrel) return;
    VehicleGuns::Sound(d.sound2, d.launcher.get() ? d.launcher.get() : barrel);
    // The shell starts at the launcher's flash but takes the barrel's direction, not the raised
    // launcher's. Unlike a cannon shot, it is also given the target and this tank.
    VehicleGuns::Shoot(kShell, aFlash->transform().position(), barrel->transform().forward(), targetData.gameObject.get(), gameObject());
    VehicleGuns::Flash(aFlash, kFlashParticles);
}

}  // namespace rv
