/*
 * Checks rays and planes against simple geometry around the ground plane. A ray keeps a unit
 * direction, which makes the distances from Raycast and GetPoint real lengths. A plane is a unit
 * normal plus an offset, and the tests fix the sign of that offset, which side counts as positive
 * and what a missed ray reports.
 */
#include <gtest/gtest.h>

#include "MathExpect.h"
#include "platform/math/Plane.h"

namespace rv {
namespace {

TEST(Ray, DirectionIsNormalisedAndZeroStaysZero) {
    Ray ray({1, 2, 3}, {0, 0, 10});
    EXPECT_EQ(ray.direction(), Vector3::forward());
    EXPECT_TRUE(Near(ray.GetPoint(2.5f), {1, 2, 5.5f}));
    // A zero direction has no unit form and must come back as zero, not NaN.
    EXPECT_EQ(Ray({0, 0, 0}, Vector3::zero()).direction(), Vector3::zero());
    ray.SetDirection({3, 0, 4});
    EXPECT_TRUE(Near(ray.direction(), {0.6f, 0, 0.8f}));
}

TEST(Plane, SignedDistanceSideAndClosestPoint) {
    Plane ground(Vector3{0, 2, 0}, Vector3{0, 1, 0});  // y = 1, normal normalised to +Y
    EXPECT_EQ(ground.normal(), Vector3::up());
    // Points on the plane satisfy Dot(normal, point) + distance = 0, so the plane y = 1 stores -1.
    EXPECT_FLOAT_EQ(ground.distance(), -1.0f);
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({5, 4, 2}), 3.0f);
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({5, -1, 2}), -2.0f);
    EXPECT_TRUE(ground.GetSide({0, 2, 0}));
    // A point exactly on the plane does not count as being on the positive side.
    EXPECT_FALSE(ground.GetSide({0, 1, 0}));
    EXPECT_FALSE(ground.GetSide({0, 0, 0}));
    EXPECT_TRUE(ground.SameSide({0, 5, 0}, {9, 3, -9}));
    EXPECT_FALSE(ground.SameSide({0, 5, 0}, {0, -5, 0}));
    EXPECT_TRUE(Near(ground.ClosestPointOnPlane({3, 7, -2}), {3, 1, -2}));
    EXPECT_FLOAT_EQ(ground.flipped().GetDistanceToPoint({5, 4, 2}), -3.0f);
}

TEST(Plane, ThreePointsFollowTheCrossProduct) {
    // The normal is (b - a) x (c - a), here +Z x +X = +Y. Swapping two points would flip it.
    Plane p({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
    EXPECT_TRUE(Near(p.normal(), Vector3::up()));
    EXPECT_NEAR(p.distance(), 0.0f, 1e-6f);
}

TEST(Plane, Raycast) {
    Plane ground(Vector3::up(), 0.0f);
    struct Case { Vector3 origin, direction; bool hits; float enter; const char* what; };
    // On a miss enter still tells the cases apart: -10 for a plane behind the ray, 0 for a
    // parallel one. The slanted ray is normalised, so its distance is 10 * sqrt(2) and not 10.
    const Case cases[] = {
        {{0, 10, 0}, {0, -1, 0}, true, 10.0f, "straight down"},
        {{0, 10, 0}, {1, -1, 0}, true, 14.142136f, "slanted"},
        {{0, -3, 0}, {0, 1, 0}, true, 3.0f, "from below"},
        {{0, 10, 0}, {0, 1, 0}, false, -10.0f, "plane behind"},
        {{0, 10, 0}, {1, 0, 0}, false, 0.0f, "parallel"},
    };
    for (const Case& c : cases) {
        // The odd starting value shows that Raycast writes enter on a miss as well.
        float enter = 123.0f;
        EXPECT_EQ(ground.Raycast(Ray(c.origin, c.direction), enter), c.hits) << c.what;
        EXPECT_NEAR(enter, c.enter, 1e-4f) << c.what;
    }
    float enter = 5.0f;
    // A plane with a zero normal cannot be hit by a ray.
    EXPECT_FALSE(Plane(Vector3::zero(), 1.0f).Raycast(Ray({0, 0, 0}, {0, 1, 0}), enter));
}

}  // namespace
}  // namespace rv
