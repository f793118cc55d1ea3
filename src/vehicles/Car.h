#pragma once
// Everything with wheels: a hover car whose wheels are rays along the body's down axis pushing it
// up like damped springs, driven and steered by forces that scale with the wheels on the ground.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Ref.h"
#include "vehicles/CarData.h"
#include "vehicles/Vehicle.h"

namespace rv {

class Skidmarks;

class Car : public Vehicle {
public:
    static constexpr int kMaxWheels = 10;
    static constexpr uint32_t kGroundMask = 24577;  // layers 0, 13 and 14
    static constexpr float kOverturnedUp = 0.3f;
    static constexpr float kOverturnedSeconds = 2.0f;
    static constexpr float kSlowSteerShare = 0.225f;
    static constexpr float kMinimumSteerGain = 0.05f;
    static constexpr float kGripRecoveryPerStep = 0.1f;
    static constexpr float kParkSpeed = 0.1f;
    static constexpr float kParkSpin = 0.1f;

    CarData carData;
    bool frozen = false;
    bool hovering = false;
    std::vector<Ref<SceneObject>> wheelList;
    std::vector<float> wheelRadiusList;
    std::vector<Vector3> wheelLocalList;
    std::vector<float> wheelOffsetList;
    std::vector<bool> wheelOnGroundArray;
    std::vector<Ref<SceneObject>> pSkidMarkObject;
    std::vector<Ref<Skidmarks>> pSkidMarkScript;
    std::vector<int32_t> pSkidMarkLastIndex;
    bool skidMarksActive = false;
    std::vector<Ref<SceneObject>> pDriftSmokeObject;
    bool driftSmokeActive = false;
    Vector3 bodyDownVector;
    Vector3 bodyUpVector;
    Vector3 centerCom;
    Vector3 com;
    bool vehicleSlip = false;
    float vehicleAdjGrip = 3.0f;
    float vehicleWheelTurn = 0.0f;
    float vehicleWheelSpin = 0.0f;
    float upsideDownTimer = 0.0f;
    RaycastHit rayCastHit;
    uint32_t layerMask = kGroundMask;
    float deltaTime = 0.0f;
    Vector3 lastGroundedPosition;

    // The steering torque factor at forward speed F: full above 0.225 x maxSpeed, scaled down
    // below, nothing under 0.05 (and nothing for a car without a top speed).
    static float SteeringGain(float aForwardSpeed, float aMaxSpeed, float aTurnGain);
    // One physics step of the sideways grip: a drift input drops it to driftGrip; it climbs back
    // by 0.1 a step and snaps to grip once above it.
    void UpdateGrip(bool aDrift);
    // Names of the wheels to look for, front pair first: LF, RF, then LBk/RBk for k = 1..4.
    static std::array<std::string, 2> FrontWheelNames(const std::string& aBody);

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
    void FindWheels(SceneObject& aBody);
};

}  // namespace rv
