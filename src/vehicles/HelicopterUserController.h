#pragma once
// The hero flying a helicopter: "Horizontal"/"Vertical" slide and fly it, "Jump"/"Crouch" climb
// and sink, "Mouse X" turns it, the guns look where the camera looks and fire by turns with
// "Fire1". "Use" gets out, and the helicopter falls with its rotors stopped.
#include <cstdint>

#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"
#include "vehicles/VehicleInputController.h"

namespace rv {

class Helicopter;

class HelicopterUserController : public VehicleInputController {
public:
    Ref<Helicopter> helicopter;
    int32_t currentBarrel = 0;
    float deltaTime = 0.0f;
    bool continuesX = true;
    float storedY = 0.0f;
    float maxAngle = 25.0f;
    float lerpFactor = 0.7f;
    Vector3 aimPoint;

    void Initialize() override;
    void ControllerUpdate() override;

protected:
    // The guns while the triggers are held (the Apache adds its rockets).
    virtual void Weapons();
    void GetOut();
};

}  // namespace rv
