#pragma once
// Everything with wheels: a hover car (see HoverVehicle) driven and steered by forces that scale
// with the wheels on the ground, drifting on a drop of its sideways grip.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Ref.h"
#include "vehicles/CarData.h"
#include "vehicles/HoverVehicle.h"

namespace rv {

class Skidmarks;

class Car : public HoverVehicle {
public:
    static constexpr int kMaxWheels = 10;
    static constexpr float kSlowSteerShare = 0.225f;
    static constexpr float kMinimumSteerGain = 0.05f;
    static constexpr float kGripRecoveryPerStep = 0.1f;
    static constexpr float kParkSpeed = 0.1f;
    static constexpr float kParkSpin = 0.1f;

    CarData carData;
    bool frozen = false;
    std::vector<Ref<SceneObject>> pSkidMarkObject;
    std::vector<Ref<Skidmarks>> pSkidMarkScript;
    std::vector<int32_t> pSkidMarkLastIndex;
    bool skidMarksActive = false;
    std::vector<Ref<SceneObject>> pDriftSmokeObject;
    bool driftSmokeActive = false;
    bool vehicleSlip = false;
    float vehicleAdjGrip = 3.0f;
    float vehicleWheelTurn = 0.0f;
    float vehicleWheelSpin = 0.0f;
    float deltaTime = 0.0f;

    // The steering torque factor at forward speed F: full above 0.225 x maxSpeed, scaled down
    // below, nothing under 0.05 (and nothing for a car without a top speed).
    static float SteeringGain(float aForwardSpeed, float aMaxSpeed, float aTurnGain);
    // One physics step of the sideways grip: a drift input drops it to driftGrip; it climbs back
    // by 0.1 a step and snaps to grip once above it.
    void UpdateGrip(bool aDrift);

    void ResetCar();
    // Physics on and parking off (the hero or a driver takes the wheel).
    void Wake();
    void CreateSkidMarks();
    void DestroySkidMarks();
    void UpdateSkidMarks();
    void CreateDriftSmoke();
    void DestroyDriftSmoke();
    void UpdateDriftSmoke();

    void InitializeSpecific() override;
    void FixedUpdateSpecific() override;
    void UpdateSpecific() override;
    void EnterVehicleSpecific() override;
    void ExitVehicleSpecific() override;
    void KillSpecific(ProjectileData&, HitData&) override;

private:
    bool Driven() const;
};

}  // namespace rv
