#pragma once
// Jump settings and state of a CharacterMotor. lastButtonDownTime is -100 while the button is up.
#include "platform/math/Vector3.h"

namespace rv {

struct CharacterMotorJumping {
    bool enabled = true;
    float baseHeight = 1.0f;
    float extraHeight = 4.1f;
    float perpAmount = 0.0f;
    float steepPerpAmount = 0.5f;

    bool jumping = false;
    bool holdingJumpButton = false;
    double lastStartTime = 0.0;
    double lastButtonDownTime = -100.0;
    Vector3 jumpDir = Vector3::up();
};

}  // namespace rv
