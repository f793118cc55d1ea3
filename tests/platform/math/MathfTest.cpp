/*
 * Checks the scalar helpers for interpolation, wrapped angles, stepping, easing and damping
 * against values worked out by hand. Most tests run a small table of cases through one function,
 * with the inputs streamed into the message to identify a failing row. The damping test is
 * different: it feeds each result and velocity into the next step and checks every step on the
 * way. Angle results that may differ by a full turn are compared through DeltaAngle.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Mathf.h"

namespace rv {
namespace {

TEST(Mathf, LerpClampsTAndUnclampedDoesNot) {
    struct Case { float t, clamped, unclamped; };
    // The end values are 10 and 20, so t = 2 gives 10 + 10 * 2 = 30 unclamped and stops at 20
    // clamped.
    for (Case c : {Case{-1.0f, 10.0f, 0.0f}, Case{0.0f, 10.0f, 10.0f}, Case{0.25f, 12.5f, 12.5f},
                   Case{1.0f, 20.0f, 20.0f}, Case{2.0f, 20.0f, 30.0f}}) {
        EXPECT_FLOAT_EQ(Mathf::Lerp(10.0f, 20.0f, c.t), c.clamped) << "t=" << c.t;
        EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, c.t), c.unclamped) << "t=" << c.t;
    }
}

TEST(Mathf, InverseLerpClampsAndSurvivesAnEmptyRange) {
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 0.0f), 0.0f);
    // A descending range works too: (12 - 20) / (10 - 20) = 0.8.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(20.0f, 10.0f, 12.0f), 0.8f);
    // With equal ends the division would be 0 / 0; the answer has to be 0, not NaN.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f);
}

TEST(Mathf, DeltaAngleIsTheShortestSignedTurnInMinus180To180) {
    struct Case { float from, to, delta; };
    // A half turn is reported as +180 whichever way it was written, so 0 -> -180 gives 180 and the
    // range excludes -180. Full turns drop out: 720 -> 30 is 30.
    for (Case c : {Case{0, 90, 90}, Case{0, 270, -90}, Case{350, 10, 20}, Case{10, 350, -20}, Case{0, 180, 180},
                   Case{0, -180, 180}, Case{720, 30, 30}, Case{0, 540, 180}, Case{-45, 45, 90}, Case{30, 30, 0},
                   Case{0, -90, -90}}) {
        EXPECT_NEAR(Mathf::DeltaAngle(c.from, c.to), c.delta, 1e-3f) << c.from << " -> " << c.to;
    }
}

TEST(Mathf, LerpAngleTurnsTheShortWayAndClamps) {
    // 350 -> 10 passes through 0/360, not back through 180.
    EXPECT_NEAR(Mathf::DeltaAngle(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 0.0f), 0.0f, 1e-3f);
    // The short turn from 10 to 350 is -20, and a quarter of it is -5, which gives 5. Measuring
    // through DeltaAngle accepts that angle written with any number of full turns.
    EXPECT_NEAR(Mathf::DeltaAngle(Mathf::LerpAngle(10.0f, 350.0f, 0.25f), 5.0f), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(0.0f, 90.0f, 2.0f), 90.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(0.0f, 90.0f, -1.0f), 0.0f);
}

TEST(Mathf, MoveTowardsStepsAtMostMaxDeltaAndLandsExactly) {
    struct Case { float from, to, step, expected; };
    for (Case c : {Case{0, 10, 3, 3}, Case{0, 10, 20, 10}, Case{10, 0, 3, 7}, Case{5, 5, 1, 5}, Case{-2, -8, 4, -6}}) {
        EXPECT_FLOAT_EQ(Mathf::MoveTowards(c.from, c.to, c.step), c.expected) << c.from << " -> " << c.to;
    }
}

TEST(Mathf, MoveTowardsAngleGoesRoundTheShortWay) {
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
    // The step of 30 exceeds the 20 degree gap, so the result is the target as passed, 10 and not
    // 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f, 1e-4f);
}

TEST(Mathf, RepeatAndPingPong) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.0f, 5.0f), 2.0f);
    // Negative input wraps upwards into the range, where std::fmod would give -1.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 5.0f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
    // The wave has a period of 4: 5 wraps to 1 on the rising half, while 3 above is on the falling
    // half and gives 4 - 3 = 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(5.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(1.5f, 2.0f), 1.5f);
}

TEST(Mathf, SmoothStepEasesAndClamps) {
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // 3t^2 - 2t^3 at t = 0.25 is 0.1875 - 0.03125 = 0.15625, scaled by 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 3.0f), 10.0f);
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
    struct Case { float from, to, smoothTime, dt, maxSpeed; };
    // The large steps are where a naive spring overshoots.
    for (Case c : {Case{0, 10, 0.3f, 1.0f / 60, INFINITY}, Case{10, -5, 0.3f, 1.0f / 60, INFINITY},
                   Case{0, 10, 0.1f, 0.5f, INFINITY}, Case{0, 10, 0.05f, 1.0f, INFINITY},
                   Case{0, 10, 0.3f, 1.0f / 30, 4.0f}, Case{3, 3, 0.3f, 1.0f / 60, INFINITY}}) {
        // SmoothDamp updates velocity by reference, so it must live across the whole loop and
        // start at 0 for each case.
        float value = c.from, velocity = 0.0f;
        // Multiplying by the sign of travel lets the same two inequalities check rising and
        // falling cases.
        float direction = c.to >= c.from ? 1.0f : -1.0f;
        for (int step = 0; step < 2000; ++step) {
            float before = value;
            value = Mathf::SmoothDamp(value, c.to, velocity, c.smoothTime, c.dt, c.maxSpeed);
            ASSERT_TRUE(std::isfinite(value));
            ASSERT_GE((value - before) * direction, -1e-5f) << "turned back at step " << step;
            ASSERT_LE((value - c.to) * direction, 1e-5f) << "overshot at step " << step;
            if (std::isfinite(c.maxSpeed)) {
                // At speed 4 and 1/30 s a step may cover about 0.133; the extra 0.1% absorbs
                // rounding.
                ASSERT_LE(std::fabs(value - before), c.maxSpeed * c.dt * 1.001f) << "too fast at step " << step;
            }
        }
        EXPECT_NEAR(value, c.to, 1e-3f) << c.from << " -> " << c.to << " dt " << c.dt;
    }
}

TEST(Mathf, ApproximatelyScalesWithMagnitude) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    // Floats near 100000 are about 0.0078 apart, so this gap is only a few representable steps,
    // though it is far larger than the one accepted near 1.
    EXPECT_TRUE(Mathf::Approximately(100000.0f, 100000.05f));
}

}  // namespace
}  // namespace rv
