#pragma once
// An infinite plane, the points p with Dot(normal, p) + distance == 0; the normal side is positive.
#include "platform/math/Ray.h"

namespace rv {

class Plane {
public:
    constexpr Plane() = default;
    // The normal is normalised. A zero normal makes a degenerate plane that no ray hits.
    Plane(const Vector3& normal, float distance) : normal_(normal.normalized()), distance_(distance) {}
    Plane(const Vector3& normal, const Vector3& pointOnPlane)
        : normal_(normal.normalized()), distance_(-Vector3::Dot(normal_, pointOnPlane)) {}
    // Through three points; the normal is Cross(b - a, c - a), normalised.
    Plane(const Vector3& a, const Vector3& b, const Vector3& c) : Plane(Vector3::Cross(b - a, c - a), a) {}

    const Vector3& normal() const { return normal_; }
    float distance() const { return distance_; }

    // Signed: positive on the side the normal points to.
    float GetDistanceToPoint(const Vector3& point) const { return Vector3::Dot(normal_, point) + distance_; }
    // True on the normal side (strictly in front of the plane).
    bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }
    bool SameSide(const Vector3& a, const Vector3& b) const { return GetSide(a) == GetSide(b); }
    Vector3 ClosestPointOnPlane(const Vector3& point) const { return point - normal_ * GetDistanceToPoint(point); }
    Plane flipped() const { return Plane(-normal_, -distance_); }

    // Distance along the ray to the plane in `enter`. True only for a hit in front of the origin.
    // A ray parallel to the plane misses with enter 0; a plane behind the ray misses with the
    // negative distance in `enter` (callers may still want the line's crossing).
    bool Raycast(const Ray& ray, float& enter) const;

private:
    Vector3 normal_ = Vector3::up();
    float distance_ = 0.0f;
};

inline bool Plane::Raycast(const Ray& ray, float& enter) const {
    float along = Vector3::Dot(ray.direction(), normal_);
    float offset = GetDistanceToPoint(ray.origin());
    if (std::fabs(along) < 1e-7f) {
        enter = 0.0f;
        return false;
    }
    enter = -offset / along;
    return enter > 0.0f;
}

}  // namespace rv
