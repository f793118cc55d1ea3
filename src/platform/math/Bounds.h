#pragma once
// Axis-aligned box given by its centre and half-size (extents): culling volumes, trigger areas,
// spawn regions and the merged size of a model.
#include "platform/math/Ray.h"

namespace rv {

class Bounds {
public:
    constexpr Bounds() = default;
    // `size` is the full edge lengths; extents are half of it.
    constexpr Bounds(const Vector3& center, const Vector3& size) : center_(center), extents_(size * 0.5f) {}
    static Bounds FromMinMax(const Vector3& min, const Vector3& max) {
        Bounds b;
        b.SetMinMax(min, max);
        return b;
    }

    const Vector3& center() const { return center_; }
    const Vector3& extents() const { return extents_; }
    Vector3 size() const { return extents_ * 2.0f; }
    Vector3 min() const { return center_ - extents_; }
    Vector3 max() const { return center_ + extents_; }
    void SetCenter(const Vector3& center) { center_ = center; }
    void SetExtents(const Vector3& extents) { extents_ = extents; }
    void SetSize(const Vector3& size) { extents_ = size * 0.5f; }
    void SetMinMax(const Vector3& min, const Vector3& max) {
        extents_ = (max - min) * 0.5f;
        center_ = min + extents_;
    }

    // Grows the box just enough to hold the point or the other box.
    void Encapsulate(const Vector3& point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }
    void Encapsulate(const Bounds& other) {
        Encapsulate(other.min());
        Encapsulate(other.max());
    }
    // Adds `amount` to every edge length (half on each side).
    void Expand(float amount) { extents_ += Vector3::one() * (amount * 0.5f); }

    // Faces count as inside.
    bool Contains(const Vector3& point) const;
    // Touching boxes intersect.
    bool Intersects(const Bounds& other) const;
    // The point itself when inside, else the nearest point on the surface.
    Vector3 ClosestPoint(const Vector3& point) const { return Vector3::Min(Vector3::Max(point, min()), max()); }
    float SqrDistance(const Vector3& point) const { return (ClosestPoint(point) - point).sqrMagnitude(); }
    // True when the ray meets the box; `distance` is how far along the ray it enters (0 when the
    // origin is already inside). A ray with a zero direction only hits when it starts inside.
    bool IntersectRay(const Ray& ray, float& distance) const;
    bool IntersectRay(const Ray& ray) const {
        float ignored;
        return IntersectRay(ray, ignored);
    }

    bool operator==(const Bounds& o) const { return center_ == o.center_ && extents_ == o.extents_; }
    bool operator!=(const Bounds& o) const { return !(*this == o); }

private:
    Vector3 center_ = Vector3::zero();
    Vector3 extents_ = Vector3::zero();
};

}  // namespace rv
