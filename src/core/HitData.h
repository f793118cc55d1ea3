#pragma once
// What one aiming ray or projectile struck: whether anything was hit, the object, the surface
// normal, the point and the distance. A fresh record reports no hit at an infinite distance.
#include <limits>

#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace rv {

struct HitData {
    bool result = false;
    Ref<SceneObject> gameObject;
    Vector3 direction = Vector3::up();
    Vector3 position = Vector3::zero();
    float distance = std::numeric_limits<float>::infinity();
};

}  // namespace rv
