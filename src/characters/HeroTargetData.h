#pragma once
// The hero as seen from an AI: whether he is a target at all, his object, position, distance,
// horizontal distance and height difference (viewer minus hero). While the hero drives, the vehicle
// he is in stands for him. Read fresh every frame from the global hero.
#include <limits>

#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace rv {

struct HeroTargetData {
    bool target = false;
    Ref<SceneObject> gameObject;
    Vector3 position = Vector3::zero();
    float distance = std::numeric_limits<float>::infinity();
    float distanceLeveled = std::numeric_limits<float>::infinity();
    float verticalOffset = 0.0f;

    // From `aViewer`'s position. A dead or missing hero is no target (infinite distances).
    static HeroTargetData From(const Vector3& aViewer);
};

}  // namespace rv
