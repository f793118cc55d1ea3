#pragma once
// One point of a collision contact, as seen from the collider that receives the callback.
#include "platform/math/Vector3.h"

namespace rv {

class Collider;

struct ContactPoint {
    Vector3 point;
    // Points away from the other collider, towards this one.
    Vector3 normal;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    // Negative while the shapes overlap.
    float separation = 0.0f;
};

}  // namespace rv
