/*
 * Runs the enemy gunner's aim, fire and cooldown steps on the Turret beside it. Aim turns the gun
 * and asks for a shot once it bears and the rate-of-fire timer has run out; Act fires one barrel
 * and goes back to aiming, or starts the rest after the last pair. Both work on the Turret's own
 * TurretData, so the timer and the aiming loop are shared with it.
 */
#include "vehicles/TurretAIController.h"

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

RV_COMPONENT_KIND(TurretAIController);

void TurretAIController::Initialize() { turret = gameObject()->GetComponent<Turret>(); }

GunData* TurretAIController::LiveGun() {
    Turret* t = turret.get();
    return t && !t->vehicleData.destroyed ? &t->turretData : nullptr;
}

void TurretAIController::Act() {
    TurretData& d = turret->turretData;
    switch (state) {
        case State::FIRE: {
            d.currentRof = d.rof;
            const int32_t old = currentBarrel;
            // The sign picks the barrel: -1 fires the first flash and 1 the second, so a pair ends
            // on the second. With 3 pairs the rest begins after the sixth shot.
            currentBarrel = -currentBarrel;
            state = State::AIM;
            if (old == -1) {
                Shoot(d.muzzleFlash1.get());
                break;
            }
            Shoot(d.muzzleFlash2.get());
            if (--cooldown <= 0) {
                VehicleGuns::SwitchLoop(d.aimingSound.get(), true);
                state = State::COOLDOWN;
            }
            break;
        }
        case State::COOLDOWN:
            cooldownTimer -= deltaTime;
            RestGun(d.turret.get(), d.aimSpeed * deltaTime, d.aimingSound.get());
            if (cooldownTimer <= 0.0f) {
                // Refilled on leaving the rest, so the next burst starts with a full count.
                cooldown = burstPairs_;
                cooldownTimer = restSeconds_;
                state = State::IDLE;
            }
            break;
        default: break;
    }
}

void TurretAIController::Aim() {
    TurretData& d = turret->turretData;
    const std::optional<float> angle = TurnGun(d.turret.get(), d.barrel.get(), GunTarget(), d.aimSpeed * deltaTime);
    // The timer must be below zero, not just at it.
    if (angle && OnTarget(*angle, d, d.aimingSound.get()) && d.currentRof < 0.0f) state = State::FIRE;
}

void TurretAIController::Shoot(SceneObject* aFlash) {
    SceneObject* barrel = turret->turretData.barrel.get();
    // The barrel sign and pair count have already moved on, so a missing part costs a silent shot
    // rather than stalling the burst.
    if (!aFlash || !barrel) return;
    VehicleGuns::Sound("Weapons/M4Fire", barrel);
    VehicleGuns::Shoot(turret->turretData.projectile, aFlash->transform().position(), barrel->transform().forward(), nullptr, nullptr);
    VehicleGuns::Flash(aFlash);
}

}  // namespace rv
