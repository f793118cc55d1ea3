/*
 * Value type behind the rotation, ray and plane maths, without shared state. Many helpers build on
 * a few primitives: lengths, Dot and Cross feed the projections and angles, and normalized()
 * decides what counts as too short to have a direction. Angles are returned in degrees. Helpers
 * that divide by a length test it first and return a defined result for degenerate input.
 */
#pragma once
// Three-component vector in world units (metres). Left-handed: +X right, +Y up, +Z forward.
#include "platform/math/Mathf.h"

namespace rv {

struct Vector3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float ax, float ay, float az) : x(ax), y(ay), z(az) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    // Indices run from 0 for x to 2 for z and depend on the declaration order of the fields.
    float& operator[](int i) { return (&x)[i]; }
    float operator[](int i) const { return (&x)[i]; }

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    // Exact comparison; use Approximately for tolerance.
    constexpr bool operator==(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }
    constexpr bool operator!=(const Vector3& o) const { return !(*this == o); }

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // A near-zero vector normalises to zero, never NaN.
    Vector3 normalized() const {
        float m = magnitude();
        // The fallback is exactly zero, and Quaternion.cpp relies on that when it compares
        // sqrMagnitude() with 0.0f. A NaN length fails this comparison and gives zero as well.
        return m > 1e-5f ? *this / m : zero();
    }
    void Normalize() { *this = normalized(); }

    static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Argument order sets the sign: Cross(up, forward) is right and Cross(right, up) is forward,
    // while swapping the arguments negates the result. Parallel or zero vectors give zero.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
    static Vector3 Min(const Vector3& a, const Vector3& b) {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
    }
    static Vector3 Max(const Vector3& a, const Vector3& b) {
        return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
    }
    // The last step returns the target itself, so a loop may compare with == to see that it has
    // arrived. The second test prevents a division by zero when maxDelta is negative and the
    // points coincide.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.magnitude();
        if (m <= maxDelta || m < 1e-12f) return target;
        return current + d / m * maxDelta;
    }
    // (0, 6, 8) limited to 5 has squared length 100 > 25 and becomes (0, 3, 4). Shorter vectors
    // keep their exact values.
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        float sq = v.sqrMagnitude();
        if (sq > maxLength * maxLength) return v.normalized() * maxLength;
        return v;
    }
    // Dividing by the squared length means onNormal need not be unit: (2, 3, 0) onto (0, 2, 0)
    // gives 6 / 4 = 1.5 and so (0, 3, 0). A near-zero onNormal gives zero.
    static Vector3 Project(const Vector3& v, const Vector3& onNormal) {
        float sq = Dot(onNormal, onNormal);
        if (sq < 1e-12f) return zero();
        return onNormal * (Dot(v, onNormal) / sq);
    }
    // Removes the part along the normal, turning (2, 3, 0) with normal +Y into (2, 0, 0). A
    // near-zero normal leaves v unchanged.
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) { return v - Project(v, planeNormal); }
    // The normal must be unit length, because its scale enters twice. (1, -1, 0) against +Y has
    // dot -1 and becomes (1, 1, 0).
    static Vector3 Reflect(const Vector3& dir, const Vector3& normal) { return dir - normal * (2.0f * Dot(dir, normal)); }
    // Unsigned angle in degrees, in [0, 180].
    static float Angle(const Vector3& from, const Vector3& to) {
        float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can carry the ratio of parallel vectors past 1, outside the domain of acos.
        float d = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
        return std::acos(d) * Mathf::Rad2Deg;
    }
    // Signed angle around `axis`, in (-180, 180].
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        // The axis supplies nothing but the sign, so its length does not matter. From +Z to +X
        // about +Y the cross product is +Y and the result +90, matching positive yaw; reversing
        // the axis gives -90.
        float a = Angle(from, to);
        return Dot(axis, Cross(from, to)) < 0.0f ? -a : a;
    }
    // The axes are damped independently, each with its own component of `velocity`. That is state
    // the caller holds, so pass the same variable on successive steps of one motion.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                              float deltaTime) {
        return {Mathf::SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime),
                Mathf::SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime),
                Mathf::SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime)};
    }
    // Tests the distance between the points, not each component: a difference of 0.00008 on all
    // three axes is about 0.00014 long and fails the default tolerance.
    static bool Approximately(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
        return (a - b).sqrMagnitude() <= tolerance * tolerance;
    }
};

inline constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }

}  // namespace rv
