#pragma once
// The watch every AI gunner on the ground keeps (the tanks and the emplacements): idle until the
// hero comes within range, aim while he stays in it, and drop back to idle when he leaves it (or
// comes too close for the gun to bear). Each kind adds its firing and resting states to its own
// `State` list, which starts INACTIVE, IDLE, AIM.
#include <optional>

#include "characters/HeroTargetData.h"
#include "core/Data.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "vehicles/GunData.h"
#include "vehicles/VehicleGuns.h"
#include "vehicles/VehicleInputController.h"

namespace rv {

class AudioSource;

template <typename StateList>
class GunnerAIController : public VehicleInputController {
public:
    using State = StateList;

    HeroTargetData targetData;
    State state = State::IDLE;
    float deltaTime = 0.0f;

    void ControllerUpdate() override {
        if (Data::pause) return;
        Think(HeroTargetData::From(transform().position()), time().deltaTime());
    }
    void Reset() override {}

    // One frame against a given target (without one, or once the vehicle is gone or destroyed,
    // nothing happens and no timer runs).
    void Think(const HeroTargetData& aTarget, float aDeltaTime) {
        targetData = aTarget;
        GunData* gun = LiveGun();
        if (!gun || !targetData.target) return;
        deltaTime = aDeltaTime;
        RunTimers(*gun);
        switch (state) {
            case State::IDLE:
                if (targetData.distance <= gun->idleToAimRange) state = State::AIM;
                break;
            case State::AIM:
                if (targetData.distance < tooClose_) {
                    state = State::IDLE;
                    break;
                }
                Aim();
                if (targetData.distance > gun->idleToAimRange) state = State::IDLE;
                break;
            default: Act(); break;
        }
    }

protected:
    // aTooClose: nearer than this the gun cannot bear and the gunner waits (0: it always can).
    explicit GunnerAIController(float aTooClose) : tooClose_(aTooClose) {}

    // The gun record of a vehicle still in the fight, or none.
    virtual GunData* LiveGun() = 0;
    // The shot timers, run down in every state.
    virtual void RunTimers(GunData& aGun) { aGun.currentRof -= deltaTime; }
    // The AIM state's step: turn the gun and choose to fire.
    virtual void Aim() = 0;
    // Every state past AIM.
    virtual void Act() = 0;

    // Turns the turret a step toward the target and the barrel onto aBarrelTarget; the angle still
    // to go, or none without a turret.
    std::optional<float> TurnGun(SceneObject* aTurret, SceneObject* aBarrel, const Vector3& aBarrelTarget, float aStep) const {
        if (!aTurret) return std::nullopt;
        return VehicleGuns::AimTurret(aTurret->transform(), aBarrel ? &aBarrel->transform() : nullptr, targetData.position, aBarrelTarget,
                                      aStep);
    }
    // Turns the turret a step back to rest; the aiming motor stops once it is all but home.
    static void RestGun(SceneObject* aTurret, float aStep, AudioSource* anAimingSound) {
        if (aTurret && VehicleGuns::TurnToRest(aTurret->transform(), Quaternion::identity(), aStep) < 1.0f)
            VehicleGuns::SwitchLoop(anAimingSound, false);
    }
    // Whether the gun bears on the target; the aiming motor hums only while it still turns.
    static bool OnTarget(float anAngle, const GunData& aGun, AudioSource* anAimingSound) {
        const bool bears = anAngle < aGun.aimToFireAngle;
        VehicleGuns::SwitchLoop(anAimingSound, !bears);
        return bears;
    }

private:
    float tooClose_;
};

}  // namespace rv
