/*
 * Builds, blends and takes apart rotations held as unit quaternions. Euler and half turns go
 * through AngleAxis, while LookRotation makes an orthonormal basis and converts it with FromBasis.
 * Blends are normalised before they return, so their results can be fed back in. Callers work in
 * degrees and the trigonometry in radians. A zero axis or direction, or a quaternion of almost no
 * length, gives identity instead of a division by zero.
 */
#include "platform/math/Quaternion.h"

namespace rv {

// A quaternion stores half the angle: 90 degrees about +Y gives s = sin 45 = 0.707 and so {0,
// 0.707, 0, 0.707}.
Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f) return identity();
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

// The rightmost factor acts first on a vector. eulerAngles() takes apart this same Y * X * Z
// product, so the order must change in both places or the round trip breaks.
Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) * AngleAxis(zDeg, Vector3::forward());
}

// The columns must be orthonormal with Cross(c0, c1) == c2. The branches pick a large component to
// compute from a root, which keeps the divisor s away from zero. Identity has trace 3, so s = 4
// and w = 1; a half turn about +Y has trace -1 with m11 largest, so s = 4 and y = 1.
static Quaternion FromBasis(const Vector3& c0, const Vector3& c1, const Vector3& c2) {
    // Columns c0, c1, c2 of a rotation matrix.
    float m00 = c0.x, m10 = c0.y, m20 = c0.z;
    float m01 = c1.x, m11 = c1.y, m21 = c1.z;
    float m02 = c2.x, m12 = c2.y, m22 = c2.z;
    Quaternion q;
    float trace = m00 + m11 + m22;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    Vector3 r = Vector3::Cross(up, f).normalized();
    // A zero `up` ends here too, since its cross product is also zero.
    if (r.sqrMagnitude() == 0.0f) {
        // Forward parallel to up: turn from +Z straight to the forward direction.
        return FromToRotation(Vector3::forward(), f);
    }
    // `up` need not be perpendicular to forward: it fixes the right axis, and the true up is
    // rebuilt here. It is unit length because f and r are perpendicular unit vectors.
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = from.normalized(), b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
    float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return identity();
    // For opposite directions the cross product vanishes and gives no axis, so a perpendicular one
    // is made from +X, or from +Y when a lies along X.
    if (d <= -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    // With half angle h, the cross product has length 2 sin h cos h and 1 + d is 2 cos² h, so
    // normalising leaves (sin h, cos h) without trigonometry. From +Z to +X gives {0, 1, 0, 1},
    // which becomes a 90 degree turn about +Y.
    Vector3 c = Vector3::Cross(a, b);
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

// Both inputs must be unit length. The absolute value is taken because q and -q are the same
// rotation. Rotations closer than about 0.16 degrees give exactly 0, which RotateTowards tests
// for.
float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& bIn, float t) {
    Quaternion b = bIn;
    float cosom = Dot(a, b);
    // Negating b keeps its rotation but puts it in the same half of the sphere as a, so the blend
    // takes the shorter arc.
    if (cosom < 0.0f) {
        cosom = -cosom;
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    float s0, s1;
    // For close rotations sin(omega) nears zero and would spoil the division; plain linear weights
    // differ very little there.
    if (cosom > 0.9995f) {
        s0 = 1.0f - t;
        s1 = t;
    } else {
        float omega = std::acos(cosom);
        float sinom = std::sin(omega);
        s0 = std::sin((1.0f - t) * omega) / sinom;
        s1 = std::sin(t * omega) / sinom;
    }
    return Quaternion{s0 * a.x + s1 * b.x, s0 * a.y + s1 * b.y, s0 * a.z + s1 * b.z, s0 * a.w + s1 * b.w}.normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& bIn, float t) {
    Quaternion b = Dot(a, bIn) < 0.0f ? Quaternion{-bIn.x, -bIn.y, -bIn.z, -bIn.w} : bIn;
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
}

// Turns the step into a fraction of the whole arc: 30 of 90 degrees gives t = 1/3. The zero test
// prevents a division by zero and lands exactly on `to`. A negative maxDegrees turns away from it.
Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
}

static float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // Adding 360 to a tiny negative angle can round to 360 itself, which must become 0 to stay in
    // [0, 360).
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

// In this product m12 = -sin x, m02 / m22 = tan y and m10 / m11 = tan z. The arcsine limits pitch
// to -90..90 before wrapping, so Euler(100, 0, 0) reads back as about (80, 180, 180), the same
// rotation.
Vector3 Quaternion::eulerAngles() const {
    Quaternion q = normalized();
    // Elements of the rotation matrix R = Ry * Rx * Rz that the extraction needs.
    float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    float m02 = 2 * (q.x * q.z + q.w * q.y);
    float m10 = 2 * (q.x * q.y + q.w * q.z);
    float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    float m12 = 2 * (q.y * q.z - q.w * q.x);
    float m20 = 2 * (q.x * q.z - q.w * q.y);
    float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    // Rounding can push the sine just past 1, where asin would return NaN.
    float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ex = std::asin(sx);
    float ey, ez;
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: roll folds into yaw.
        ey = std::atan2(-m20, m00);
        ez = 0.0f;
    }
    return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg), WrapDegrees(ez * Mathf::Rad2Deg)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    Quaternion q = normalized();
    // Choosing the sign with w >= 0 keeps the reported angle within [0, 180].
    if (q.w < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
    degrees = 2.0f * std::acos(Mathf::Clamp(q.w, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    float s = std::sqrt(std::max(0.0f, 1.0f - q.w * q.w));
    // With almost no rotation the axis is undefined, so +X stands in.
    axis = s < 1e-6f ? Vector3::right() : Vector3{q.x / s, q.y / s, q.z / s};
}

}  // namespace rv
