#pragma once
// The Follow state's record: where the three follow points sit around the target, smoothing,
// field of view, look input set and the obstacle test. Rebuilt from its set on every set change.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/Ref.h"

namespace rv {

class SceneObject;

struct CameraSettingsFollow {
    // Layers 0, 13 and 14 block the camera.
    static constexpr uint32_t kRayCastLayers = (1u << 0) | (1u << 13) | (1u << 14);

    bool parentToTarget = false;
    bool useTargetUp = false;
    Vector3 previousUp{0, 1, 0};
    float targetUpLerp = 0.01f;
    std::string targetName = "None";
    Ref<SceneObject> target;  // set at run time only
    Vector3 targetOffset{0, 0, 0};
    Ref<SceneObject> lookAt;
    Vector3 lookAtOffset{0, 1, 0};
    Ref<SceneObject> position;
    Vector3 positionOffset{0, 1, 1};
    Vector3 lerpMultiplier{15, 15, 15};
    bool lerp = false;
    float fov = 60.0f;
    std::string mouseSettings = "Default";
    bool rayCasting = true;
    uint32_t rayCastLayers = kRayCastLayers;  // not read from data
    Ray ray;
    RaycastHit rayCastHit;
    bool rayCastHitValid = false;
    Ref<SceneObject> cameraTarget;
    Ref<SceneObject> cameraLookAt;
    Ref<SceneObject> cameraPosition;

    static void DescribeFields(FieldTable& f);
    // The members holding scene objects, by name; null for any other name.
    Ref<SceneObject>* ObjectMember(std::string_view name);
};

}  // namespace rv
