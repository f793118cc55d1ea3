#pragma once
// Result of a point or ray query on a navigation mesh.
#include "platform/math/Vector3.h"

namespace rv {

struct NavMeshHit {
    bool hit = false;
    Vector3 position;
    Vector3 normal;      // ray casts: the wall's normal where the ray stopped
    float distance = 0.0f;  // from the query point (sample) or along the ray (ray cast)
};

}  // namespace rv
