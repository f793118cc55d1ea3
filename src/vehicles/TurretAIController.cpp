#include "vehicles/TurretAIController.h"

#include "core/Data.h"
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

void TurretAIController::ControllerUpdate() {
    if (Data::pause) return;
    Think(HeroTargetData::From(transform().position()), time().deltaTime());
}

void TurretAIController::Think(const HeroTargetData& aTarget, float aDeltaTime) {
    Turret* t = turret.get();
    targetData = aTarget;
    if (!t || !targetData.target || t->vehicleData.destroyed) return;
    TurretData& d = t->turretData;
    deltaTime = aDeltaTime;
    d.currentRof -= deltaTime;
    switch (state) {
        case State::IDLE:
            if (targetData.distance <= d.idleToAimRange) state = State::AIM;
            break;
        case State::AIM:
            Aim();
            if (targetData.distance > d.idleToAimRange) state = State::IDLE;
            break;
        case State::FIRE: {
            d.currentRof = d.rof;
            const int32_t old = currentBarrel;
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
            if (SceneObject* part = d.turret.get())
                if (VehicleGuns::TurnToRest(part->transform(), Quaternion::identity(), d.aimSpeed * deltaTime) < 1.0f)
                    VehicleGuns::SwitchLoop(d.aimingSound.get(), false);
            if (cooldownTimer <= 0.0f) {
                cooldown = burstPairs_;
                cooldownTimer = restSeconds_;
                state = State::IDLE;
            }
            break;
        case State::INACTIVE: break;
    }
}

void TurretAIController::Aim() {
    TurretData& d = turret->turretData;
    SceneObject* part = d.turret.get();
    if (!part) return;
    SceneObject* barrel = d.barrel.get();
    const float angle = VehicleGuns::AimTurret(part->transform(), barrel ? &barrel->transform() : nullptr, targetData.position, GunTarget(),
                                               d.aimSpeed * deltaTime);
    if (angle < d.aimToFireAngle) {
        VehicleGuns::SwitchLoop(d.aimingSound.get(), false);
        if (d.currentRof < 0.0f) state = State::FIRE;
    } else {
        VehicleGuns::SwitchLoop(d.aimingSound.get(), true);
    }
}

void TurretAIController::Shoot(SceneObject* aFlash) {
    SceneObject* barrel = turret->turretData.barrel.get();
    if (!aFlash || !barrel) return;
    VehicleGuns::Sound("Weapons/M4Fire", barrel);
    VehicleGuns::Shoot(turret->turretData.projectile, aFlash->transform().position(), barrel->transform().forward(), nullptr, nullptr);
    VehicleGuns::Flash(aFlash);
}

}  // namespace rv
