#pragma once
// The per-camera record: which set is applied, its state, input and time switches and the shake.
// Filled by member name from a "Cameras" set; other game parts write shakeIntensity directly.
#include <string>
#include <string_view>

#include "camera/CameraStates.h"
#include "platform/scene/FieldTable.h"

namespace rv {

struct CameraData {
    bool allowInput = false;
    int id = 0;
    CameraState state = CameraState::Follow;  // "state" by name, see Fill
    std::string settings = "Default";
    bool useUnscaledDeltaTime = false;
    float deltaTime = 0.01f;
    float lastframe = 0.0f;
    float currentframe = 0.0f;
    float myDelta = 0.0f;
    bool shake = true;
    float shakeIntensity = 0.0f;

    static void DescribeFields(FieldTable& f);
    // No member of this record holds a scene object.
    Ref<SceneObject>* ObjectMember(std::string_view) { return nullptr; }
};

}  // namespace rv
