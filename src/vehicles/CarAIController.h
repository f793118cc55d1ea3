#pragma once
// A car driving itself along its lane (traffic, army trucks on patrol): steers for the next point
// of its route, slows for corners and brakes for whatever stands in the lane ahead.
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"
#include "vehicles/VehicleInputController.h"

namespace rv {

class Car;
class CarRoute;

class CarAIController : public VehicleInputController {
public:
    static constexpr float kReach = 6.0f;           // a route point this close (flat) is passed
    static constexpr float kCruiseSpeed = 9.0f;
    static constexpr float kCornerSpeed = 4.0f;
    static constexpr float kCornerAngle = 25.0f;    // degrees off the way ahead that count as a corner
    static constexpr float kBrakeDistance = 16.0f;  // a corner this close is taken at corner speed
    static constexpr float kFullLockAngle = 30.0f;
    static constexpr float kLookAhead = 9.0f;       // metres checked for something in the lane

    Ref<Car> car;
    Ref<CarRoute> route;
    int waypoint = -1;

    // Steering for a way point at `aAngle` degrees off the bonnet (right positive): -1 .. 1.
    static float SteerFor(float anAngle);
    // Throttle (positive) or brake (negative) to bring forward speed F to `aWanted`.
    static float ThrottleFor(float aForwardSpeed, float aWanted);

    void Initialize() override;
    void ControllerUpdate() override;

private:
    bool LaneBlocked() const;
};

}  // namespace rv
