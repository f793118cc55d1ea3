/*
 * Lists the record's members by name, so that a settings dictionary can be copied into them key by
 * key.
 */
#include "camera/CameraData.h"

namespace rv {

// The state member is missing here because FillCameraData turns its name into the enum.
void CameraData::DescribeFields(FieldTable& f) {
    f.Add("allowInput", &CameraData::allowInput)
        .Add("id", &CameraData::id)
        .Add("settings", &CameraData::settings)
        .Add("useUnscaledDeltaTime", &CameraData::useUnscaledDeltaTime)
        .Add("deltaTime", &CameraData::deltaTime)
        .Add("lastframe", &CameraData::lastframe)
        .Add("currentframe", &CameraData::currentframe)
        .Add("myDelta", &CameraData::myDelta)
        .Add("shake", &CameraData::shake)
        .Add("shakeIntensity", &CameraData::shakeIntensity);
}

}  // namespace rv
