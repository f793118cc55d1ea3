/*
 * Checks the vector types and Color: normalising, interpolation, angles, stepping, projection and
 * byte packing. Results that should land on a value exactly, such as a clamped end or a reached
 * target, use EXPECT_EQ, while results that go through roots or divisions use Near. Degenerate
 * input is a recurring subject: zero vectors must yield zero vectors or zero angles, never NaN.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MathExpect.h"
#include "platform/math/Color.h"
#include "platform/math/Vector4.h"

namespace rv {
namespace {

TEST(Vector3, NormalisingANearZeroVectorGivesZeroNotNaN) {
    // Besides the true zero, these are tiny but nonzero; the last has a length of about 1.7e-6.
    // Scaling them up would turn rounding noise into a direction.
    for (Vector3 v : {Vector3::zero(), Vector3{1e-7f, 0, 0}, Vector3{-1e-6f, 1e-6f, 1e-6f}}) {
        Vector3 n = v.normalized();
        EXPECT_EQ(n, Vector3::zero()) << v;
        // The in-place form has to agree with the one that returns a copy.
        Vector3 m = v;
        m.Normalize();
        EXPECT_EQ(m, Vector3::zero()) << v;
    }
    EXPECT_TRUE(Near(Vector3(3, 0, 4).normalized(), {0.6f, 0, 0.8f}));
    EXPECT_EQ(Vector2(1e-7f, 0).normalized(), Vector2::zero());
}

TEST(Vector3, LerpClampsAndLerpUnclampedExtrapolates) {
    Vector3 a{0, 0, 0}, b{10, -10, 2};
    struct Case { float t; Vector3 clamped, unclamped; };
    // At t = 1.5 the unclamped result goes half a span past b, to (15, -15, 3), while the clamped
    // one is b.
    for (Case c : {Case{-0.5f, a, {-5, 5, -1}}, Case{0.5f, {5, -5, 1}, {5, -5, 1}}, Case{1.5f, b, {15, -15, 3}}}) {
        EXPECT_TRUE(Near(Vector3::Lerp(a, b, c.t), c.clamped)) << "t=" << c.t;
        EXPECT_TRUE(Near(Vector3::LerpUnclamped(a, b, c.t), c.unclamped)) << "t=" << c.t;
    }
}

TEST(Vector3, CrossIsLeftHandedAxisOrder) {
    // With +X right, +Y up, +Z forward, right x up = forward.
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    // The axes follow one another in a cycle, and swapping the operands would negate the result.
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
}

TEST(Vector3, AnglesAreDegreesAndZeroForZeroVectors) {
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3::right()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3::back()), 180.0f, 1e-4f);
    // The cosine is flat near 0 degrees, so a small rounding error in it becomes a much larger
    // error in the angle. Hence the wider tolerance.
    EXPECT_NEAR(Vector3::Angle({1, 0, 1}, {3, 0, 3}), 0.0f, 1e-2f);
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f);
    // Turning +Z towards +X is a positive turn about +Y, matching positive yaw.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f, 1e-4f);
    // In 2D there is no axis argument; turning from +X towards +Y is the positive direction.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-4f);
}

TEST(Vector3, MoveTowardsNeverPassesTheTarget) {
    // The target is 5 away, so a step of 1 covers a fifth of the way, and a step of exactly 5 must
    // land on it without rounding.
    Vector3 target{3, 4, 0};
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero(), target, 1.0f), {0.6f, 0.8f, 0}));
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), target, 5.0f), target);
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), target, 50.0f), target);
    // Starting on the target leaves no direction to divide out, and must not produce NaN.
    EXPECT_EQ(Vector3::MoveTowards(target, target, 1.0f), target);
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {0, 2}, 5.0f), Vector2(0, 2));
}

TEST(Vector3, ProjectionsAndClamps) {
    // The vector projected onto need not be unit length: 15 / 25 * 5 = 3.
    EXPECT_TRUE(Near(Vector3::Project({2, 3, 4}, {0, 5, 0}), {0, 3, 0}));
    EXPECT_EQ(Vector3::Project({2, 3, 4}, Vector3::zero()), Vector3::zero());
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane({2, 3, 4}, Vector3::up()), {2, 0, 4}));
    EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::up()), {1, 1, 0}));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 0, 10}, 2.0f), {0, 0, 2}));
    // A vector already shorter than the limit is returned unchanged, not stretched to it.
    EXPECT_EQ(Vector3::ClampMagnitude({0, 1, 0}, 2.0f), Vector3(0, 1, 0));
}

TEST(Vector3, SmoothDampReachesTheTargetOnEveryAxis) {
    Vector3 value{0, 5, -5}, velocity{}, target{10, 5, 5};
    // The velocity vector carries over between calls. 600 steps of 1/60 s make 10 s, or 50
    // smoothing times, which is ample to settle. Y starts on its target and has to end there too.
    for (int i = 0; i < 600; ++i) value = Vector3::SmoothDamp(value, target, velocity, 0.2f, 1.0f / 60.0f);
    EXPECT_TRUE(Near(value, target, 1e-3f));
}

TEST(Vector2And4AndColor, LerpClampsAndUnclampedExtrapolates) {
    EXPECT_EQ(Vector2::Lerp({0, 0}, {2, 4}, 3.0f), Vector2(2, 4));
    EXPECT_EQ(Vector2::LerpUnclamped({0, 0}, {2, 4}, 1.5f), Vector2(3, 6));
    EXPECT_EQ(Vector4::Lerp({0, 0, 0, 0}, {1, 2, 3, 4}, -1.0f), Vector4(0, 0, 0, 0));
    EXPECT_EQ(Vector4::LerpUnclamped({0, 0, 0, 0}, {1, 2, 3, 4}, 2.0f), Vector4(2, 4, 6, 8));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 2.0f), Color::white());
    // Alpha is extrapolated along with the colour channels: 0.5 * 2 = 1 in all four.
    EXPECT_EQ(Color::LerpUnclamped(Color(0, 0, 0, 0), Color(0.5f, 0.5f, 0.5f, 0.5f), 2.0f), Color::white());
}

TEST(Color, PacksRedIntoTheLowByteAndClamps) {
    EXPECT_EQ(Color(1, 0, 0, 0).ToRGBA32(), 0x000000FFu);
    EXPECT_EQ(Color(0, 0, 0, 1).ToRGBA32(), 0xFF000000u);
    // Channels are clamped before packing, so 2 becomes FF and -1 becomes 00. Blue at 0.5 is 127.5
    // and rounds up to 80 hex.
    EXPECT_EQ(Color(2, -1, 0.5f, 1).ToRGBA32(), 0xFF8000FFu);
    // Bytes survive the trip through float channels unchanged.
    EXPECT_EQ(Color::FromBytes(255, 128, 0, 255).ToRGBA32(), 0xFF0080FFu);
}

}  // namespace
}  // namespace rv
