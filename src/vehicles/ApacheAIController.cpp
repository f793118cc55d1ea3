/*
 * Supplies the attack helicopter's steps for the state machine it inherits: spin-up and climb,
 * aiming, gun bursts, rocket pairs and the hover bob. AimAI picks the weapon from fired, which
 * counts finished bursts; Fire and FireRockets move that count and set the next state. EndOfFrame
 * runs the rocket timer that AimAI waits on.
 */
#include "vehicles/ApacheAIController.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "vehicles/Apache.h"
#include "vehicles/VehicleGuns.h"

namespace rv {

RV_COMPONENT_KIND(ApacheAIController);

void ApacheAIController::Initialize() {
    HelicopterAIController::Initialize();
    apache = gameObject()->GetComponent<Apache>();
}

// Returns true once the hover height is reached. The climb covers a quarter of kHoverRise per
// second, so it takes about four seconds.
bool ApacheAIController::LiftOff() {
    ApacheData& d = apache->apacheData;
    if (d.rotorSpeed < kTopRotorSpeed) {
        d.rotorSpeed += 0.1f;
        // Taken anew on each spin-up call, so the hover height is measured from where the climb
        // starts.
        d.baseHeight = transform().position().y + kHoverRise;
        return false;
    }
    // This speed must not be below kTopRotorSpeed, or the next call would fall back into the
    // spin-up.
    d.rotorSpeed = Helicopter::kPlayerRotorSpeed;  // the blades are a blur from here on
    Transform& t = transform();
    if (t.position().y < d.baseHeight) {
        t.SetPosition(Vector3::Lerp(t.position(), t.position() + Vector3(0, kHoverRise, 0), deltaTime * 0.25f));
        if (t.position().y < d.baseHeight) return false;
    }
    return true;
}

void ApacheAIController::AimAI() {
    ApacheData& d = apache->apacheData;
    // Turns in whatever state it is called; only the choice of weapon below waits for AIM.
    const float angle = TurnTowardTarget(d.gun.get(), targetData.position);
    if (angle >= d.aimToFireAngle || state != State::AIM) return;
    d.currentRof -= deltaTime;  // on target the gun's timer runs twice as fast
    if (fired < 2 && d.currentRof < 0.0f) state = State::FIRE;
    else if (fired >= 2 && currentRof2 < 0.0f) state = State::FIRE2;
}

void ApacheAIController::Fire() {
    ApacheData& d = apache->apacheData;
    SceneObject* gun = d.gun.get();
    if (gun) {
        gun->transform().LookAt(targetData.position + Vector3(0, 0.5f, 0));
        if (SceneObject* flash = d.muzzleFlash5.get()) {
            VehicleGuns::Sound("Weapons/M4Fire", gun);
            VehicleGuns::Shoot(d.projectile, flash->transform().position(), gun->transform().forward(), nullptr, nullptr);
            VehicleGuns::Flash(flash);
        }
    }
    d.currentRof = d.rof;
    // cooldown holds the shots left in the burst: from 5, four shots return to AIM and the fifth
    // ends the burst.
    if (--cooldown < 1) {
        ++fired;
        state = State::COOLDOWN;
    } else {
        state = State::AIM;
    }
}

void ApacheAIController::Rocket(SceneObject* aFlash) {
    ApacheData& d = apache->apacheData;
    SceneObject* gun = d.gun.get();
    if (!aFlash || !gun) return;
    VehicleGuns::Sound("Weapons/TankShot", d.rocketLauncher.get() ? d.rocketLauncher.get() : gun);
    VehicleGuns::Shoot(d.projectile2, aFlash->transform().position(), gun->transform().forward(), nullptr, gameObject());
    VehicleGuns::Flash(aFlash, kFlashParticles);
}

void ApacheAIController::FireRockets() {
    ApacheData& d = apache->apacheData;
    if (SceneObject* gun = d.gun.get()) gun->transform().LookAt(targetData.position - Vector3(0, 1.0f, 0));
    currentRof2 = rof2;
    // currentLauncher flips between -1 and 1. At -1 the first pair fires and fired stays at 2, so
    // AimAI comes back here for the second pair, which raises it to 3 and starts the move.
    const int32_t old = currentLauncher;
    currentLauncher = -old;
    if (old == -1) {
        Rocket(d.muzzleFlash1.get());
        Rocket(d.muzzleFlash2.get());
        state = State::AIM;
        return;
    }
    Rocket(d.muzzleFlash3.get());
    Rocket(d.muzzleFlash4.get());
    state = State::AIM;
    if (++fired >= 3) {
        clearPath = false;
        startPosition = transform().position();
        state = State::MOVING;
    }
}

void ApacheAIController::EndOfFrame(State anEntered) {
    currentRof2 -= deltaTime;
    if (anEntered == State::LIFTOFF || state == State::LIFTOFF) return;
    // No bob on the frame that enters a rest or a glide.
    if (anEntered != state && (state == State::COOLDOWN || state == State::MOVING)) return;
    const float baseHeight = apache->apacheData.baseHeight;
    // The timer is both the clock and the blend weight: at deltaTime 0.02 it goes 0.08, 0.16,
    // 0.24, 0.32, so the bob turns on the fourth frame.
    upAndDownTimer += deltaTime * 4.0f;
    Transform& t = transform();
    const Vector3 p = t.position();
    t.SetPosition(Vector3::Lerp(p, Vector3(p.x, baseHeight + upAndDownMovement, p.z), upAndDownTimer));
    if (upAndDownTimer >= 0.25f) {
        upAndDownTimer = 0.0f;
        upAndDownMovement = -upAndDownMovement;
    }
}

}  // namespace rv
