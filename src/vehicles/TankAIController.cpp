/*
 * Runs an enemy tank's aim, fire and cool-down states. Aim turns the gun and moves on to firing;
 * Act fires one shell and returns to aiming until the burst is spent, then brings the turret home
 * while driving and ends in idle. Both use the tank unchecked, so they need LiveGun to have found
 * one.
 */
#include "vehicles/TankAIController.h"

#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "vehicles/Tank.h"

namespace rv {

RV_COMPONENT_KIND(TankAIController);

void TankAIController::Initialize() { tank = gameObject()->GetComponent<Tank>(); }

GunData* TankAIController::LiveGun() {
    Tank* t = tank.get();
    return t && !t->vehicleData.destroyed ? &t->tankData : nullptr;
}

void TankAIController::Act() {
    TankData& d = tank->tankData;
    switch (state) {
        case State::FIRE:
            tank->FireGun(gameObject());
            d.currentRof = d.rof;
            // cooldown counts the shells left: starting at 5, shots 1 to 4 go back to aiming and
            // the fifth ends the burst.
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
            // driveTimer starts at 5 and is refilled with 10, so the first drive is half as long
            // as the later ones.
            driveTimer -= deltaTime;
            // Acceleration mode leaves mass out, so light and heavy tanks gain speed alike.
            if (Rigidbody* body = tank->rigidBody.get())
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
        default: break;
    }
}

void TankAIController::Aim() {
    TankData& d = tank->tankData;
    const std::optional<float> angle = TurnGun(d.turret.get(), d.barrel.get(), targetData.position, d.aimSpeed * deltaTime);
    // The first test is for a missing angle, not for an angle of 0. OnTarget comes before the
    // timer test and so also runs while the gun reloads.
    if (angle && OnTarget(*angle, d, d.aimingSound.get()) && d.currentRof < 0.0f) state = State::FIRE;
}

}  // namespace rv
