/*
 * Flies a helicopter through a cycle of states: lift off, wait for the hero, aim, fire, then cool
 * down or move to another station. ControllerUpdate feeds Think, which runs one state per frame
 * and finishes with EndOfFrame. Aiming turns the whole helicopter and the gun together, and AimAI
 * is shared by the AIM and MOVING states. The stations are laid out once lift-off ends, so they
 * all lie at hover height.
 */
#include "vehicles/HelicopterAIController.h"

#include "combat/ProjectileManager.h"
#include "core/Data.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/RigidbodyConstraints.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "vehicles/Helicopter.h"
#include "vehicles/VehicleGuns.h"

namespace rv {

RV_COMPONENT_KIND(HelicopterAIController);

void HelicopterAIController::Initialize() {
    helicopter = gameObject()->GetComponent<Helicopter>();
    Helicopter* h = helicopter.get();
    if (!h) return;
    if (Rigidbody* body = h->rigidBody.get()) {
        body->drag = 2.0f;
        body->angularDrag = 2.0f;
        // Physics may not turn the body, since TurnTowardTarget sets the rotation.
        body->constraints = RigidbodyConstraints::FreezeRotation;
        body->useGravity = false;
    }
    VehicleGuns::SwitchLoop(h->flight().rotorSound.get(), true);
}

void HelicopterAIController::ControllerUpdate() {
    if (Data::pause) return;
    Think(HeroTargetData::From(transform().position()), time().deltaTime());
}

// The present spot comes first, then four points kLegSpan away along the world axes;
// CalculateNewPosition steps through them in this order.
void HelicopterAIController::SetPositions() {
    const Vector3 p = transform().position();
    movingPositions = {p, p + Vector3(kLegSpan, 0, 0), p + Vector3(0, 0, kLegSpan), p + Vector3(-kLegSpan, 0, 0), p + Vector3(0, 0, -kLegSpan)};
}

void HelicopterAIController::Think(const HeroTargetData& aTarget, float aDeltaTime) {
    Helicopter* h = helicopter.get();
    targetData = aTarget;
    if (!h || !targetData.target || h->vehicleData.destroyed) return;
    HelicopterData& d = h->flight();
    deltaTime = aDeltaTime;
    d.currentRof -= deltaTime;
    // Kept because the switch may change the state, while EndOfFrame is told which one the frame
    // began in.
    const State entered = state;
    switch (state) {
        case State::LIFTOFF:
            if (LiftOff()) {
                SetPositions();
                state = State::IDLE;
            }
            break;
        case State::IDLE:
            if (targetData.distance <= d.idleToAimRange) state = State::AIM;
            break;
        case State::AIM:
            AimAI();
            // Tested after AimAI, so a hero out of range cancels a FIRE that was chosen in the
            // same frame.
            if (targetData.distance > d.idleToAimRange) state = State::IDLE;
            break;
        case State::FIRE: Fire(); break;
        case State::FIRE2: FireRockets(); break;
        case State::COOLDOWN:
            cooldownTimer -= deltaTime;
            if (cooldownTimer <= 0.0f) {
                RestOver();
                state = State::IDLE;
            }
            break;
        case State::MOVING: Move(); break;
        case State::INACTIVE: break;
    }
    EndOfFrame(entered);
}

// Spins the rotor up by 6 a frame, 200 frames from 0 to 1200, and only then climbs. The hover
// height is taken anew on each spin-up frame, so it follows the ground position up to the last
// one. The climb covers a quarter of kHoverRise per second, about 4 seconds in all.
bool HelicopterAIController::LiftOff() {
    HelicopterData& d = helicopter->flight();
    Transform& t = transform();
    if (d.rotorSpeed < Helicopter::kPlayerRotorSpeed) {
        d.rotorSpeed += 6.0f;
        d.baseHeight = t.position().y + kHoverRise;
        return false;
    }
    if (t.position().y < d.baseHeight) {
        t.SetPosition(Vector3::Lerp(t.position(), t.position() + Vector3(0, kHoverRise, 0), deltaTime * 0.25f));
        if (t.position().y < d.baseHeight) return false;
    }
    return true;
}

// Covers a share of the remaining turn: an aimSpeed of 2 over a 0.02 s frame closes 4 percent. The
// angle returned is what the body, not the gun, still lacks after this step.
float HelicopterAIController::TurnTowardTarget(SceneObject* aGun, const Vector3& aGunTarget) {
    HelicopterData& d = helicopter->flight();
    Transform& t = transform();
    const Quaternion goal = VehicleGuns::YawToward(t.position(), targetData.position, t.rotation()) * Quaternion::Euler(kNoseDown, 0.0f, 0.0f);
    const float step = d.aimSpeed * deltaTime;
    t.SetRotation(Quaternion::Slerp(t.rotation(), goal, step));
    if (aGun) {
        const Quaternion gunGoal = VehicleGuns::BarrelGoal(aGun->transform().position(), aGunTarget, t.forward());
        aGun->transform().SetRotation(Quaternion::Slerp(aGun->transform().rotation(), gunGoal, step));
    }
    return Quaternion::Angle(goal, t.rotation());
}

void HelicopterAIController::AimAI() {
    HelicopterData& d = helicopter->flight();
    const float angle = TurnTowardTarget(d.barrel.get(), targetData.position);
    // The state test matters because Move calls this too: while moving, the helicopter keeps
    // turning but does not open fire.
    if (angle < d.aimToFireAngle && state == State::AIM && d.currentRof <= 0.0f) state = State::FIRE;
}

// One frame fires a round from each flash. Starting with cooldown at 3, two bursts lead back to
// AIM and the third ends the series. Every second series since the last move leads to MOVING in
// place of COOLDOWN.
void HelicopterAIController::Fire() {
    HelicopterData& d = helicopter->flight();
    SceneObject* barrel = d.barrel.get();
    if (barrel) barrel->transform().LookAt(targetData.position);
    for (SceneObject* flash : {d.muzzleFlash1.get(), d.muzzleFlash2.get()}) {
        if (!flash || !barrel) continue;
        VehicleGuns::Sound("Weapons/M4Fire", barrel);
        VehicleGuns::Shoot(d.projectile, flash->transform().position(), barrel->transform().forward(), targetData.gameObject.get(), nullptr);
        VehicleGuns::Flash(flash, kFlashParticles);
    }
    d.currentRof = d.rof;
    if (--cooldown > 0) {
        state = State::AIM;
        return;
    }
    state = State::COOLDOWN;
    if (++fired == 2) {
        clearPath = false;
        startPosition = transform().position();
        state = State::MOVING;
    }
}

void HelicopterAIController::CalculateNewPosition() {
    currentPosition = (currentPosition + 1) % static_cast<int32_t>(movingPositions.size());
    const Vector3 from = transform().position();
    const Vector3 to = movingPositions[static_cast<size_t>(currentPosition)] - from;
    const float length = to.magnitude();
    // Already at the station: counts as clear and avoids dividing by a length near zero.
    if (length < 1e-4f) {
        clearPath = true;
        return;
    }
    const Vector3 d = to / length;
    PhysicsWorld* physics = ProjectileManager::physics();
    // The ray starts one unit along the way. With no physics world, every path counts as clear.
    clearPath = !physics || !physics->Raycast(from + d, d, length, ProjectileManager::projectileLayerMask);
}

// Tries one station per frame until a path is clear, then glides there in about 2 seconds whatever
// the distance. The timer goes back to 0 on arrival, or the next leg would start partway along.
void HelicopterAIController::Move() {
    if (!clearPath) {
        CalculateNewPosition();
        return;
    }
    const Vector3 goal = movingPositions[static_cast<size_t>(currentPosition)];
    movementTimer += deltaTime * 0.5f;
    transform().SetPosition(Vector3::Lerp(startPosition, goal, movementTimer));
    AimAI();
    if (Vector3::Distance(transform().position(), goal) < 1.0f) {
        movementTimer = 0.0f;
        fired = 0;
        RestOver();
        state = State::IDLE;
    }
}

}  // namespace rv
