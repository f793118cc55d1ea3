#pragma once
// The hero at the wheel of a car: steering, throttle, drift and boost from the virtual axes and
// buttons, "Use" to get out; brings the motor sound and, on touch builds, the car's joysticks.
#include "platform/scene/Ref.h"
#include "vehicles/VehicleInputController.h"

namespace rv {

class Car;

class CarUserController : public VehicleInputController {
public:
    Ref<Car> car;

    void Initialize() override;
    void ControllerUpdate() override;
    void UserInput();
    void Destroy() override;
};

}  // namespace rv
