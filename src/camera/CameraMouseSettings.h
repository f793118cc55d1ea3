#pragma once
// Look input of a camera: which axes turn the target point, limits and sensitivity, and the
// look angles of the current step. Filled from a "CameraMouseSettings" set.
#include <string_view>

#include "platform/math/Vector2.h"
#include "platform/scene/FieldTable.h"

namespace rv {

struct CameraMouseSettings {
    bool invertMouse = false;
    bool mouseLookX = false;
    bool mouseLookY = false;
    Vector2 mouseLookYLimit{0, 0};  // lower, upper (degrees)
    Vector2 mouseSensitivity{1, 1};
    float x = 0.0f;        // horizontal turn of this step
    float y = 0.0f;        // accumulated vertical angle
    float storedY = 0.0f;  // vertical angle at the last step without vertical input

    static void DescribeFields(FieldTable& f);
};

}  // namespace rv
