#pragma once
// Where the hero stands as seen from an asking AI: whether he exists, the object to aim at (he or
// the vehicle he sits in), its position, the distances and the height difference.
#include <limits>

#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace rv {

struct TargetData {
    bool target = false;
    Ref<SceneObject> gameObject;
    Vector3 position = Vector3::zero();
    float distance = std::numeric_limits<float>::infinity();
    float distanceLeveled = std::numeric_limits<float>::infinity();
    float verticalOffset = std::numeric_limits<float>::infinity();
};

}  // namespace rv
