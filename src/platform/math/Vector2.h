/*
 * Plain value type with componentwise arithmetic; its length-based helpers handle near-zero
 * vectors explicitly so that they do not divide by zero. The clamped Lerp limits t and hands over
 * to the unclamped one, and SignedAngle adds a sign to Angle.
 */
#pragma once
// Two-component vector for screen and UI coordinates and planar maths.
#include "platform/math/Mathf.h"

namespace rv {

struct Vector2 {
    float x = 0.0f, y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float ax, float ay) : x(ax), y(ay) {}

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 right() { return {1, 0}; }

    // Index 0 is x and 1 is y; the lookup depends on the fields being declared in that order.
    float& operator[](int i) { return (&x)[i]; }
    float operator[](int i) const { return (&x)[i]; }
    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(const Vector2& o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vector2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vector2& o) const { return !(*this == o); }

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // A length of 1e-5 or less gives exactly zero, so a caller can test the result for a missing
    // direction.
    Vector2 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? *this / m : zero();
    }
    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    // Comparing squares spares the square root for vectors that are already short enough, which
    // return unchanged.
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
        return v.sqrMagnitude() > maxLength * maxLength ? v.normalized() * maxLength : v;
    }
    // From (0, 0) towards (3, 4) with maxDelta 2, m is 5 and the result (1.2, 1.6). A step that
    // would reach or pass the target returns the target itself, so repeated calls end on it
    // exactly. A negative maxDelta moves away.
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDelta) {
        Vector2 d = target - current;
        float m = d.magnitude();
        if (m <= maxDelta || m < 1e-12f) return target;
        return current + d / m * maxDelta;
    }
    // Unsigned angle in degrees, in [0, 180].
    static float Angle(const Vector2& from, const Vector2& to) {
        float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // The clamp absorbs rounding: a ratio slightly above 1 would make acos return NaN.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Signed angle in degrees, counter-clockwise positive.
    static float SignedAngle(const Vector2& from, const Vector2& to) {
        // The sign comes from the 2D cross product: (1, 0) to (0, 1) gives 1, hence +90. Exactly
        // opposite vectors give 0 and therefore +180.
        float a = Angle(from, to);
        return (from.x * to.y - from.y * to.x) < 0.0f ? -a : a;
    }
};

inline constexpr Vector2 operator*(float s, const Vector2& v) { return v * s; }

}  // namespace rv
