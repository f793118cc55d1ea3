#pragma once
// The motor of the car the hero drives: idle, driving and drift loops mixed by speed, with the
// driving loop's pitch following a five-gear shift model.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rv {

class AudioSource;
class Car;
class VehicleInputController;

class CarSound : public Component {
public:
    static constexpr float kTopGear = 5.0f;

    Ref<Car> car;
    Ref<VehicleInputController> controller;
    bool drift = false;
    bool addSpeed = false;
    Ref<AudioSource> driftSound;
    Ref<AudioSource> idleSound;
    Ref<AudioSource> drivingSound;
    float currentVolume = 1.0f;
    float currentGear = 1.0f;
    float gearSwitch = 0.0f;
    float rpm = 0.0f;

    void Initialize(Car& aCar, VehicleInputController& aController);
    // Up one gear while the throttle is open and the speed share passes gear / 5; down one when
    // it falls below (gear - 1) x 0.2.
    static float ShiftGear(float aGear, float aSpeedPerc, bool aThrottle);
    void ShiftGear();
    void Destroy();
    void Update() override;
};

}  // namespace rv
