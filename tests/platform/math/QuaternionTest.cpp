/*
 * Checks rotations mostly by what they do to vectors and by the angle between them, since q and -q
 * differ in components yet turn things identically. The Euler tests fix the axis signs and the
 * order of turns first, then show that angles read back in 0 to 360 rebuild the same rotation,
 * including near straight up and down. The later tests cover look rotations, interpolation along
 * the short arc and the axis-angle conversions, with zero and opposed vectors among the inputs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MathExpect.h"

namespace rv {
namespace {

// Rotating input by the Euler angles, in degrees, should give expected.
struct EulerCase {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

TEST(QuaternionEuler, SignsAndOrderZThenXThenY) {
    // The single-axis rows fix the signs and the two-axis rows fix the order. With {90, 90, 0}
    // forward pitches to down and the yaw leaves it there; yawing first would have ended at right.
    const EulerCase cases[] = {
        // Positive X pitches the nose down.
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},
        {{-90, 0, 0}, Vector3::forward(), Vector3::up()},
        // Positive Y turns +Z towards +X.
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},
        {{0, -90, 0}, Vector3::forward(), Vector3::left()},
        // Positive Z rolls +X towards +Y.
        {{0, 0, 90}, Vector3::right(), Vector3::up()},
        // X before Y: pitch down first, then the yaw leaves straight-down alone.
        {{90, 90, 0}, Vector3::forward(), Vector3::down()},
        // Z before Y: roll up to left, then yaw left to forward.
        {{0, 90, 90}, Vector3::up(), Vector3::forward()},
        // Z before X: roll up to left, then the pitch leaves left alone.
        {{90, 0, 90}, Vector3::up(), Vector3::left()},
    };
    for (const EulerCase& c : cases) {
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected)) << "Euler" << c.euler << " * " << c.input;
    }
}

TEST(QuaternionEuler, ComposesAsYawTimesPitchTimesRoll) {
    // The rightmost factor turns the vector first, so this product rolls, then pitches, then yaws.
    Quaternion composed = Quaternion::AngleAxis(40, Vector3::up()) * Quaternion::AngleAxis(25, Vector3::right()) *
                          Quaternion::AngleAxis(-70, Vector3::forward());
    EXPECT_TRUE(SameRotation(Quaternion::Euler(25, 40, -70), composed));
}

TEST(QuaternionEuler, EulerAnglesReadBackInZeroTo360AndRoundTrip) {
    // The angles are not expected back as written, because several triples name one rotation:
    // {100, 0, 0} is the same turn as {80, 180, 180}. The test compares the rebuilt rotation
    // instead.
    const Vector3 cases[] = {
        {0, 0, 0},     {10, 20, 30},    {-10, -20, -30}, {45, 180, 0},  {0, 359, 0},   {89, 10, 10},
        {-89, 200, 5}, {100, 0, 0},     {0, 720, 0},     {370, -370, 725}, {0, 0, 180}, {179, 181, 359},
        // Straight up and straight down: roll and yaw share an axis and fold together.
        {90, 30, 0},   {90, 30, 20},    {-90, 0, 45},    {270, 15, 0},
        // Just short of straight up or down, where precision runs out first.
        {89.9f, 40, 30}, {89.99f, 40, 30}, {-89.95f, 10, 60}, {90.05f, 200, 100},
    };
    for (const Vector3& e : cases) {
        Quaternion q = Quaternion::Euler(e);
        Vector3 read = q.eulerAngles();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(read[axis], 0.0f) << "Euler" << e << " read " << read;
            // The limit is strict: a full turn has to read as 0. Adding 360 to a tiny negative
            // angle can round to exactly 360, which would fail here.
            EXPECT_LT(read[axis], 360.0f) << "Euler" << e << " read " << read;
        }
        // The tolerance is twice the default, as the angles have gone through a conversion both
        // ways.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(read), q, 0.1f)) << "Euler" << e << " read " << read;
    }
}

TEST(QuaternionEuler, EulerAnglesRoundTripsOverTheWholeGrid) {
    int failures = 0;
    // The 15 degree pitch step lands on 90 and -90, where yaw and roll merge. The failure cap is
    // tested between pitch values, so a sweep that passes it still runs to its end and may report
    // more than five.
    for (int x = -180; x < 360 && failures < 5; x += 15)
        for (int y = -180; y < 360; y += 30)
            for (int z = -180; z < 360; z += 30) {
                Quaternion q = Quaternion::Euler(float(x), float(y), float(z));
                Vector3 read = q.eulerAngles();
                bool inRange = read.x >= 0 && read.x < 360 && read.y >= 0 && read.y < 360 && read.z >= 0 && read.z < 360;
                // Keeping the result, not just its truth value, lets the failure text below
                // include the measured angle.
                testing::AssertionResult same = SameRotation(Quaternion::Euler(read), q, 0.1f);
                if (!inRange || !same) {
                    ++failures;
                    ADD_FAILURE() << "Euler(" << x << ", " << y << ", " << z << ") read " << read << ": " << same.message();
                }
            }
}

// Matching rotations would not be enough here: for a pitch within 90 degrees of level the reader
// must pick the triple that was written, with negatives wrapped, so -10 reads as 350.
TEST(QuaternionEuler, EulerAnglesGivesBackSmallAnglesAsWritten) {
    EXPECT_TRUE(Near(Quaternion::Euler(10, 20, 30).eulerAngles(), {10, 20, 30}, 1e-2f));
    EXPECT_TRUE(Near(Quaternion::Euler(-10, -20, -30).eulerAngles(), {350, 340, 330}, 1e-2f));
    EXPECT_TRUE(Near(Quaternion::identity().eulerAngles(), {0, 0, 0}));
}

TEST(QuaternionLookRotation, ForwardGoesWhereAskedAndUpStaysUp) {
    // None of these is vertical, so each has a level right and an up that leans upwards. Most are
    // not unit length, so LookRotation has to cope with any scale.
    const Vector3 directions[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}, {1, 1, 1}, {3, -2, 0.5f}, {0, 0.3f, -1}};
    for (const Vector3& d : directions) {
        Quaternion q = Quaternion::LookRotation(d);
        EXPECT_TRUE(Near(q * Vector3::forward(), d.normalized())) << d;
        Vector3 up = q * Vector3::up();
        // Up has to stay at right angles to the view direction; it tilts with the pitch and does
        // not remain world up.
        EXPECT_NEAR(Vector3::Dot(up, d.normalized()), 0.0f, 1e-4f) << d;
        EXPECT_GT(up.y, 0.0f) << d;
        // No roll: the camera's right stays level.
        EXPECT_NEAR((q * Vector3::right()).y, 0.0f, 1e-4f) << d;
    }
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::forward()), Quaternion::identity()));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0)));
    // Looking down at 45 degrees is a positive pitch, in line with the sign rows above.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation({0, -1, 1}), Quaternion::Euler(45, 0, 0)));
}

TEST(QuaternionLookRotation, UsesTheGivenUp) {
    // Forward and the requested up are already perpendicular, so the up can be met exactly.
    Quaternion q = Quaternion::LookRotation(Vector3::forward(), Vector3::right());
    EXPECT_TRUE(Near(q * Vector3::forward(), Vector3::forward()));
    EXPECT_TRUE(Near(q * Vector3::up(), Vector3::right()));
}

TEST(QuaternionLookRotation, DegenerateInputsGiveFiniteRotations) {
    // With no direction to face, the result is exactly identity.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    // These are parallel to the default up, so a cross product of the two vanishes and gives no
    // right axis. The roll is left open; the result must just be finite and face the right way.
    for (Vector3 d : {Vector3::up(), Vector3::down()}) {
        Quaternion q = Quaternion::LookRotation(d);
        EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w)) << d;
        EXPECT_TRUE(Near(q * Vector3::forward(), d)) << d;
    }
}

TEST(QuaternionInterpolation, SlerpClampsAndSlerpUnclampedExtrapolates) {
    Quaternion a = Quaternion::identity(), b = Quaternion::Euler(0, 90, 0);
    struct Case { float t; float clampedYaw, unclampedYaw; };
    // Yaw is 90 * t for the unclamped form, so t = 2 gives 180 and t = -0.5 gives -45.
    for (Case c : {Case{-0.5f, 0, -45}, Case{0, 0, 0}, Case{0.5f, 45, 45}, Case{1, 90, 90}, Case{2, 90, 180}}) {
        EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, c.t), Quaternion::Euler(0, c.clampedYaw, 0))) << c.t;
        EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, c.t), Quaternion::Euler(0, c.unclampedYaw, 0)))
            << c.t;
    }
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 5.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, -5.0f), a));
    // At the midpoint a normalised blend and a true slerp agree by symmetry; at other values of t
    // they would differ slightly.
    EXPECT_TRUE(SameRotation(Quaternion::LerpUnclamped(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
}

TEST(QuaternionInterpolation, SlerpTakesTheShortArc) {
    Quaternion a = Quaternion::Euler(0, 10, 0), b = Quaternion::Euler(0, 350, 0);
    // The same rotation with its sign flipped. One of b and negatedB has a negative dot product
    // with a, so between them the two checks cover both signs, and neither may go the long way
    // through 180.
    Quaternion negatedB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::identity()));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negatedB, 0.5f), Quaternion::identity()));
}

TEST(QuaternionInterpolation, RotateTowardsStepsByDegreesAndStops) {
    Quaternion from = Quaternion::identity(), to = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 30), Quaternion::Euler(0, 30, 0)));
    // A step larger than the remaining 90 degrees stops at the target.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 200), to));
    // With no angle left to cover, a step divided by that angle would be a division by zero.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(to, to, 5), to));
}

TEST(Quaternion, AngleInverseAndFromTo) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0)), 20.0f, 1e-2f);
    Quaternion q = Quaternion::Euler(30, 60, 90);
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity()));
    // The last two pairs point in opposite directions, where the cross product is zero and some
    // perpendicular axis has to be chosen. The inputs need not be unit length, so just the
    // directions are compared.
    for (auto [from, to] : {std::pair{Vector3::forward(), Vector3::up()}, std::pair{Vector3{1, 2, 3}, Vector3{-3, 0, 1}},
                            std::pair{Vector3::forward(), Vector3::back()}, std::pair{Vector3::right(), Vector3::left()}}) {
        EXPECT_TRUE(Near(Quaternion::FromToRotation(from, to) * from.normalized(), to.normalized())) << from << to;
    }
    // A zero axis defines no turn, so the angle is ignored.
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity());
    float degrees;
    Vector3 axis;
    // The axis goes in with length 2 and comes back as a unit vector.
    Quaternion::AngleAxis(70, {0, 2, 0}).ToAngleAxis(degrees, axis);
    EXPECT_NEAR(degrees, 70.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3::up()));
}

}  // namespace
}  // namespace rv
