/*
 * Componentwise value type in which w is treated like the other three components, in Dot and in
 * the blends too.
 */
#pragma once
// Four-component vector (homogeneous points, packed shader parameters).
#include "platform/math/Vector3.h"

namespace rv {

struct Vector4 {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;

    // w starts at 0 here, unlike in Quaternion, where the default is 1.
    constexpr Vector4() = default;
    constexpr Vector4(float ax, float ay, float az, float aw) : x(ax), y(ay), z(az), w(aw) {}
    // In homogeneous use, aw = 1 makes a point that translation moves and aw = 0 a direction that
    // it does not.
    constexpr Vector4(const Vector3& v, float aw) : x(v.x), y(v.y), z(v.z), w(aw) {}

    float& operator[](int i) { return (&x)[i]; }
    float operator[](int i) const { return (&x)[i]; }
    constexpr Vector4 operator+(const Vector4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(const Vector4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr bool operator==(const Vector4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
    // Drops w without dividing by it: (2, 4, 6, 2) gives (2, 4, 6), so a projected point needs its
    // own perspective divide.
    constexpr Vector3 xyz() const { return {x, y, z}; }
    static constexpr float Dot(const Vector4& a, const Vector4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static Vector4 Lerp(const Vector4& a, const Vector4& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * t; }
};

}  // namespace rv
