#include "vehicles/TankAIController.h"

#include "core/Data.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Rigidbody.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "vehicles/Tank.h"
#include "vehicles/VehicleGuns.h"

namespace rv {

RV_COMPONENT_KIND(TankAIController);

void TankAIController::Initialize() { tank = gameObject()->GetComponent<Tank>(); }

void TankAIController::ControllerUpdate() {
    if (Data::pause) return;
    Think(HeroTargetData::From(transform().position()), time().deltaTime());
}

void TankAIController::Think(const HeroTargetData& aTarget, float aDeltaTime) {
    Tank* t = tank.get();
    targetData = aTarget;
    if (!t || !targetData.target || t->vehicleData.destroyed) return;
    TankData& d = t->tankData;
    deltaTime = aDeltaTime;
    d.currentRof -= deltaTime;
    switch (state) {
        case State::IDLE:
            if (targetData.distance <= d.idleToAimRange) state = State::AIM;
            break;
        case State::AIM:
            if (targetData.distance < kTooClose) {
                state = State::IDLE;
                break;
            }
            Aim();
            if (targetData.distance > d.idleToAimRange) state = State::IDLE;
            break;
        case State::FIRE:
            Fire();
            d.currentRof = d.rof;
            if (--cooldown <= 0) {
                VehicleGuns::SwitchLoop(d.aimingSound.get(), true);
                state = State::COOLDOWN;
            } else {
                state = State::AIM;
            }
            break;
        case State::COOLDOWN: {
            if (SceneObject* turret = d.turret.get()) {
                turret->transform().SetRotation(Quaternion::Slerp(turret->transform().rotation(), transform().rotation(), d.aimSpeed * deltaTime));
                if (Quaternion::Angle(turret->transform().rotation(), transform().rotation()) < d.aimToFireAngle)
                    VehicleGuns::SwitchLoop(d.aimingSound.get(), false);
            }
            driveTimer -= deltaTime;
            if (Rigidbody* body = t->rigidBody.get())
                body->AddForce(transform().forward() * kDriveAcceleration * static_cast<float>(driveDirection), ForceMode::Acceleration);
            VehicleGuns::SwitchLoop(d.drivingSound.get(), true);
            if (driveTimer <= 0.0f) {
                VehicleGuns::SwitchLoop(d.drivingSound.get(), false);
                driveTimer = kDriveSeconds;
                cooldown = kBurst;
                driveDirection = -driveDirection;
                state = State::IDLE;
            }
            break;
        }
        case State::INACTIVE: break;
    }
}

void TankAIController::Aim() {
    TankData& d = tank->tankData;
    SceneObject* turret = d.turret.get();
    if (!turret) return;
    SceneObject* barrel = d.barrel.get();
    const float angle = VehicleGuns::AimTurret(turret->transform(), barrel ? &barrel->transform() : nullptr, targetData.position,
                                               targetData.position, d.aimSpeed * deltaTime);
    if (angle < d.aimToFireAngle) {
        VehicleGuns::SwitchLoop(d.aimingSound.get(), false);
        if (d.currentRof < 0.0f) state = State::FIRE;
    } else {
        VehicleGuns::SwitchLoop(d.aimingSound.get(), true);
    }
}

void TankAIController::Fire() {
    TankData& d = tank->tankData;
    SceneObject* flash = d.muzzleFlash1.get();
    SceneObject* barrel = d.barrel.get();
    if (!flash || !barrel) return;
    VehicleGuns::Sound(d.sound, barrel);
    VehicleGuns::Shoot(d.projectile, flash->transform().position(), barrel->transform().forward(), nullptr, gameObject());
    VehicleGuns::Flash(flash);
}

}  // namespace rv
