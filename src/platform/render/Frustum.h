#pragma once
// The six planes of a camera's view volume, for rejecting objects that cannot be seen.
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector4.h"

namespace rv {

class Frustum {
public:
    // From projection * view (GL clip space, depth -1..1); plane normals point inwards.
    static Frustum FromMatrix(const Matrix4x4& viewProjection);
    // False only when the sphere lies wholly outside one plane (conservative near corners).
    bool IntersectsSphere(const Vector3& centre, float radius) const;
    const Vector4& plane(int i) const { return planes_[i]; }

private:
    Vector4 planes_[6];  // xyz normal, w distance: inside when dot(n, p) + w >= 0
};

}  // namespace rv
