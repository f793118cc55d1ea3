/*
 * Registers each member of the look input record under its own name, so a data set can fill it
 * through the field table, the running angles x, y and storedY included.
 */
#include "camera/CameraMouseSettings.h"

namespace rv {

void CameraMouseSettings::DescribeFields(FieldTable& f) {
    f.Add("invertMouse", &CameraMouseSettings::invertMouse)
        .Add("mouseLookX", &CameraMouseSettings::mouseLookX)
        .Add("mouseLookY", &CameraMouseSettings::mouseLookY)
        .Add("mouseLookYLimit", &CameraMouseSettings::mouseLookYLimit)
        .Add("mouseSensitivity", &CameraMouseSettings::mouseSensitivity)
        .Add("x", &CameraMouseSettings::x)
        .Add("y", &CameraMouseSettings::y)
        .Add("storedY", &CameraMouseSettings::storedY);
}

}  // namespace rv
