#pragma once
// 4x4 matrix, column-major (m[col * 4 + row]) so it uploads to GL unchanged.
#include "platform/math/Quaternion.h"

namespace rv {

struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);
    static Matrix4x4 Translate(const Vector3& t) { return TRS(t, Quaternion::identity(), Vector3::one()); }
    static Matrix4x4 Rotate(const Quaternion& r) { return TRS(Vector3::zero(), r, Vector3::one()); }
    static Matrix4x4 Scale(const Vector3& s) { return TRS(Vector3::zero(), Quaternion::identity(), s); }

    float& operator()(int row, int col) { return m[col * 4 + row]; }
    float operator()(int row, int col) const { return m[col * 4 + row]; }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(const Vector3& p) const;     // with perspective divide
    Vector3 MultiplyPoint3x4(const Vector3& p) const;  // affine
    Vector3 MultiplyVector(const Vector3& v) const;    // no translation
    Matrix4x4 transpose() const;
    // General inverse; a singular matrix gives the zero matrix.
    Matrix4x4 inverse() const;
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
};

}  // namespace rv
