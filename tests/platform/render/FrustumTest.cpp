#include "platform/render/Frustum.h"

#include <gtest/gtest.h>

namespace rv {
namespace {

TEST(FrustumTest, SpheresAgainstEachPlane) {
    // Camera at the origin looking along +Z, 90 degrees vertical, square, 1..100 m.
    Matrix4x4 vp = Matrix4x4::Perspective(90.0f, 1.0f, 1.0f, 100.0f) * Matrix4x4::View(Vector3::zero(), Quaternion::identity());
    Frustum f = Frustum::FromMatrix(vp);
    struct Case {
        Vector3 centre;
        float radius;
        bool visible;
    };
    const Case cases[] = {
        {{0, 0, 10}, 0.5f, true},      // straight ahead
        {{0, 0, -10}, 0.5f, false},    // behind
        {{0, 0, -10}, 11.0f, true},    // behind but large enough to reach in
        {{0, 0, 150}, 1.0f, false},    // beyond the far plane
        {{0, 0, 0.2f}, 0.1f, false},   // before the near plane
        {{-20, 0, 10}, 1.0f, false},   // left
        {{20, 0, 10}, 1.0f, false},    // right
        {{0, 20, 10}, 1.0f, false},    // above
        {{0, -20, 10}, 1.0f, false},   // below
        {{10.5f, 0, 10}, 1.0f, true},  // straddles the right plane
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.IntersectsSphere(c.centre, c.radius), c.visible)
            << c.centre.x << "," << c.centre.y << "," << c.centre.z << " r=" << c.radius;
}

}  // namespace
}  // namespace rv
