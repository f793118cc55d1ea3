#pragma once
// 4x4 matrix, column-major (m[col * 4 + row]) so it uploads to GL unchanged.
//
// Projection convention: view (camera) space is left-handed like the world, +X right, +Y up,
// +Z forward into the screen. Perspective and Ortho map it to OpenGL clip space, whose NDC cube is
// also left-handed: x and y in [-1, 1], depth in [-1, 1] with the near plane at -1 and the far plane
// at +1. No axis flip is needed, so triangle winding seen from the camera is preserved.
#include "platform/math/Quaternion.h"

namespace rv {

struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);
    static Matrix4x4 Translate(const Vector3& t) { return TRS(t, Quaternion::identity(), Vector3::one()); }
    static Matrix4x4 Rotate(const Quaternion& r) { return TRS(Vector3::zero(), r, Vector3::one()); }
    static Matrix4x4 Scale(const Vector3& s) { return TRS(Vector3::zero(), Quaternion::identity(), s); }
    // Perspective projection: vertical field of view in degrees, aspect = width / height.
    static Matrix4x4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
    // Orthographic projection of the view-space box [left, right] x [bottom, top] x [zNear, zFar].
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // World-to-camera (view) matrix of a camera at `position` turned by `rotation`: the inverse of its
    // TRS with unit scale, so the camera's +Z becomes view +Z.
    static Matrix4x4 View(const Vector3& position, const Quaternion& rotation);
    // World-to-camera matrix of a camera at `eye` looking at `target`, rolled so that its +Y is as
    // close to `up` as possible. An eye on the target keeps the camera unrotated.
    static Matrix4x4 LookAt(const Vector3& eye, const Vector3& target, const Vector3& up = Vector3::up());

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
