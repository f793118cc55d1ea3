/*
 * Derives six inward planes by adding and subtracting rows of the view-projection matrix, then
 * rejects spheres against them.
 */
#include "platform/render/Frustum.h"

namespace rv {

Frustum Frustum::FromMatrix(const Matrix4x4& m) {
    auto row = [&](int r) { return Vector4{m(r, 0), m(r, 1), m(r, 2), m(r, 3)}; };
    Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    Frustum f;
    f.planes_[0] = r3 + r0;  // left
    f.planes_[1] = r3 - r0;  // right
    f.planes_[2] = r3 + r1;  // bottom
    f.planes_[3] = r3 - r1;  // top
    f.planes_[4] = r3 + r2;  // near
    f.planes_[5] = r3 - r2;  // far
    for (Vector4& p : f.planes_) {
        // Unit normals make the plane value a true distance, which IntersectsSphere needs to
        // compare it with a radius.
        float len = p.xyz().magnitude();
        if (len > 1e-12f) p = p * (1.0f / len);
    }
    return f;
}

bool Frustum::IntersectsSphere(const Vector3& c, float radius) const {
    for (const Vector4& p : planes_)
        if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -radius) return false;
    return true;
}

}  // namespace rv
