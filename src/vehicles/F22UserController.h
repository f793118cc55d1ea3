#pragma once
// The hero flying the jet: "Vertical" pitches and "Horizontal" rolls it, thrust holds it at its
// cruising speed ("Jump" boosts, "Crouch" brakes, boost wins); "Fire1" fires missiles from the four
// rails in turn at what the camera looks at, "Fire2" drops a bomb at most every two seconds. "Use"
// gets out and the jet falls.
#include <cstdint>

#include "platform/scene/Ref.h"
#include "vehicles/VehicleInputController.h"

namespace rv {

class F22;

class F22UserController : public VehicleInputController {
public:
    static constexpr float kBoostSpeed = 100.0f;
    static constexpr float kBrakeSpeed = 30.0f;

    Ref<F22> f22;
    bool boost = false;
    bool brake = false;
    float multiply = 1.0f;
    float rof2 = 2.0f;
    float currentRof2 = 0.0f;
    int32_t currentLauncher = 1;
    float maxSpeed = 65.0f;
    float rotX = 0.0f;
    float rotY = 0.0f;
    float deltaTime = 0.0f;

    // The cruising speed the thrust holds: boost beats brake.
    static float TargetSpeed(float aMaxSpeed, bool aBoost, bool aBrake) { return aBoost ? kBoostSpeed : aBrake ? kBrakeSpeed : aMaxSpeed; }

    void Initialize() override;
    void ControllerUpdate() override;
    void Destroy() override;

    // One frame of the weapons with the triggers as they are (the timers run every frame).
    void Weapons();
};

}  // namespace rv
