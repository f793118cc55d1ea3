#include "platform/math/Bounds.h"

namespace rv {

bool Bounds::Contains(const Vector3& point) const {
    Vector3 lo = min(), hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    Vector3 lo = min(), hi = max(), otherLo = other.min(), otherHi = other.max();
    return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y && lo.z <= otherHi.z &&
           hi.z >= otherLo.z;
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slab test: clip the ray's parameter range against each pair of faces in turn.
    Vector3 lo = min(), hi = max();
    float enter = 0.0f;
    float exit = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        float origin = ray.origin()[axis];
        float direction = ray.direction()[axis];
        if (std::fabs(direction) < 1e-12f) {
            // Parallel to this slab: the ray is either always between its faces or never.
            if (origin < lo[axis] || origin > hi[axis]) return false;
            continue;
        }
        float t0 = (lo[axis] - origin) / direction;
        float t1 = (hi[axis] - origin) / direction;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) return false;
    }
    distance = enter;
    return true;
}

}  // namespace rv
