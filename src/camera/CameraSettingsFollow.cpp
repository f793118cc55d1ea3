/*
 * Gives the follow record its two ways of access by name: a field table for the plain values that
 * sets may fill, and a lookup for the members that hold scene objects.
 */
#include "camera/CameraSettingsFollow.h"

namespace rv {

void CameraSettingsFollow::DescribeFields(FieldTable& f) {
    // The scene object handles and the ray results are left out, so parsing a set cannot touch
    // them.
    f.Add("parentToTarget", &CameraSettingsFollow::parentToTarget)
        .Add("useTargetUp", &CameraSettingsFollow::useTargetUp)
        .Add("previousUp", &CameraSettingsFollow::previousUp)
        .Add("targetUpLerp", &CameraSettingsFollow::targetUpLerp)
        .Add("targetName", &CameraSettingsFollow::targetName)
        .Add("targetOffset", &CameraSettingsFollow::targetOffset)
        .Add("lookAtOffset", &CameraSettingsFollow::lookAtOffset)
        .Add("positionOffset", &CameraSettingsFollow::positionOffset)
        .Add("lerpMultiplier", &CameraSettingsFollow::lerpMultiplier)
        .Add("lerp", &CameraSettingsFollow::lerp)
        .Add("fov", &CameraSettingsFollow::fov)
        .Add("mouseSettings", &CameraSettingsFollow::mouseSettings)
        .Add("rayCasting", &CameraSettingsFollow::rayCasting);
}

// Names must match exactly, case included. The pointer leads into this record, so writing through
// it changes the member directly, and it must not outlive the record.
Ref<SceneObject>* CameraSettingsFollow::ObjectMember(std::string_view name) {
    if (name == "target") return &target;
    if (name == "lookAt") return &lookAt;
    if (name == "position") return &position;
    if (name == "cameraTarget") return &cameraTarget;
    if (name == "cameraLookAt") return &cameraLookAt;
    if (name == "cameraPosition") return &cameraPosition;
    return nullptr;
}

}  // namespace rv
