#pragma once
// A half-line from an origin along a unit direction: what casts, picks and aim checks trace.
#include "platform/math/Vector3.h"

namespace rv {

class Ray {
public:
    constexpr Ray() = default;
    // The direction is normalised; a zero direction stays zero (a ray that goes nowhere).
    Ray(const Vector3& origin, const Vector3& direction) : origin_(origin), direction_(direction.normalized()) {}

    const Vector3& origin() const { return origin_; }
    const Vector3& direction() const { return direction_; }
    void SetOrigin(const Vector3& origin) { origin_ = origin; }
    void SetDirection(const Vector3& direction) { direction_ = direction.normalized(); }

    // The point `distance` metres along the ray.
    Vector3 GetPoint(float distance) const { return origin_ + direction_ * distance; }

private:
    Vector3 origin_ = Vector3::zero();
    Vector3 direction_ = Vector3::forward();
};

}  // namespace rv
