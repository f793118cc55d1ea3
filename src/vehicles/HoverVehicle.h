#pragma once
// The drive model every ground vehicle shares: its wheels are rays along the body's down axis
// that hold it up like damped springs, and the drive forces scale with the share of wheels on the
// ground. Cars and tanks add their own throttle, steering and grip on top.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Ref.h"
#include "vehicles/Vehicle.h"

namespace rv {

class PhysicsWorld;
class Rigidbody;

class HoverVehicle : public Vehicle {
public:
    static constexpr uint32_t kGroundMask = 24577;  // layers 0, 13 and 14
    static constexpr float kOverturnedUp = 0.3f;
    static constexpr float kOverturnedSeconds = 2.0f;

    bool hovering = false;
    std::vector<Ref<SceneObject>> wheelList;
    std::vector<float> wheelRadiusList;
    std::vector<Vector3> wheelLocalList;
    std::vector<float> wheelOffsetList;
    std::vector<bool> wheelOnGroundArray;
    Vector3 bodyDownVector;
    Vector3 bodyUpVector;
    Vector3 centerCom;
    Vector3 com;
    float upsideDownTimer = 0.0f;
    RaycastHit rayCastHit;
    uint32_t layerMask = kGroundMask;
    Vector3 lastGroundedPosition;

    // Names of the wheels to look for, front pair first: LF, RF, then LBk/RBk for k = 1..4.
    static std::array<std::string, 2> FrontWheelNames(const std::string& aBody);

    // Velocity and spin to zero (an overturned vehicle rights itself from rest).
    void ResetMotion();

protected:
    // What one physics step of the drive works from: the body's velocity at the step's start (and
    // its forward and sideways parts), its spin, and the driver's sticks and buttons.
    struct DriveStep {
        Vector3 velocity;
        float forwardSpeed = 0.0f;
        float sideSpeed = 0.0f;
        Vector3 spin;
        float verAxis = 0.0f;
        float horAxis = 0.0f;
        bool drift = false;
        bool addSpeed = false;
    };
    DriveStep ReadDriveStep(const Rigidbody& aBody) const;

    // The wheels below the body, their radii, rest positions and the centre they span.
    void FindWheels(SceneObject& aBody);
    // The body settings of a hover vehicle: centre of mass over the wheels' centre at the first
    // wheel's height and the hull's friction. Returns the first wheel's radius.
    float SetUpHoverBody(Rigidbody& aBody, SceneObject& aBodyObject);
    // One physics step of the wheel springs; sets `hovering` and returns g, the share of wheels
    // on the ground (each grounded wheel adds 1 / wheel count).
    float StepWheels(Rigidbody& aBody, PhysicsWorld& aPhysics, float aStrength, float aDamping, float aHoverOffset, float aMass);
    // The step with no wheel on the ground: a slow vehicle lying on its side or roof for more
    // than two seconds has its motion reset.
    void StepAirborne(float aForwardSpeed, float aStep);
    // Turn damping against the spin at the step's start, then the low-speed spin decay.
    static void DampTurn(Rigidbody& aBody, const Vector3& aSpinAtStart, const Vector3& anUp, float aG, float aGain, float aMass,
                         float aForwardSpeed);
};

}  // namespace rv
