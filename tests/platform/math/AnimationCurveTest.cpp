/*
 * Checks how an AnimationCurve turns keys into values, in linear and smooth mode. Keys are sorted
 * by time, and tangents that are not given are worked out from the neighbouring keys, so adding a
 * key must also update those around it. Evaluate then blends between the two keys around the time
 * and holds the end values outside them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "platform/math/AnimationCurve.h"

namespace rv {
namespace {

TEST(AnimationCurve, LinearJoinsKeysWithStraightLines) {
    AnimationCurve curve({{0, 0}, {1, 10}, {3, 0}}, CurveInterpolation::Linear);
    struct Case { float time, value; };
    for (Case c : {Case{0, 0}, Case{0.25f, 2.5f}, Case{1, 10}, Case{2, 5}, Case{2.5f, 2.5f}, Case{3, 0}}) {
        EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-5f) << "t=" << c.time;
    }
}

// With flat ends the blend is 3t^2 - 2t^3: at 0.25 that is 0.1875 - 0.03125 = 0.15625, times the
// rise of 10. The midpoint is 5 in either mode, so the quarter point is what tells them apart.
TEST(AnimationCurve, SmoothWithAutoTangentsEasesBetweenTwoKeys) {
    AnimationCurve smooth({{0, 0}, {1, 10}});
    AnimationCurve linear({{0, 0}, {1, 10}}, CurveInterpolation::Linear);
    // Flat ends make a two-key smooth curve a smoothstep.
    EXPECT_NEAR(smooth.Evaluate(0.25f), 1.5625f, 1e-5f);
    EXPECT_NEAR(smooth.Evaluate(0.5f), 5.0f, 1e-5f);
    EXPECT_NEAR(linear.Evaluate(0.25f), 2.5f, 1e-5f);
    EXPECT_NEAR(AnimationCurve::EaseInOut(0, 0, 1, 10).Evaluate(0.25f), 1.5625f, 1e-5f);
}

TEST(AnimationCurve, ClampsOutsideItsKeys) {
    for (CurveInterpolation mode : {CurveInterpolation::Linear, CurveInterpolation::Smooth}) {
        AnimationCurve curve({{1, 3}, {2, 7}}, mode);
        EXPECT_EQ(curve.Evaluate(-100), 3.0f);
        EXPECT_EQ(curve.Evaluate(1), 3.0f);
        EXPECT_EQ(curve.Evaluate(2), 7.0f);
        EXPECT_EQ(curve.Evaluate(50), 7.0f);
        EXPECT_EQ(curve.Evaluate(INFINITY), 7.0f);
        // NaN compares false with everything, so it needs a defined answer: the first key's value.
        EXPECT_EQ(curve.Evaluate(NAN), 3.0f);
    }
}

TEST(AnimationCurve, EmptyAndSingleKeyCurves) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    AnimationCurve one({{2, 4}});
    EXPECT_EQ(one.Evaluate(-1), 4.0f);
    EXPECT_EQ(one.Evaluate(9), 4.0f);
    EXPECT_EQ(AnimationCurve::Constant(0, 5, 1.5f).Evaluate(2), 1.5f);
}

TEST(AnimationCurve, GivenTangentsAreUsed) {
    // Slope 10 at both ends of a 0..1 rise of 10 is the straight line.
    AnimationCurve straight({{0, 0, 10, 10}, {1, 10, 10, 10}});
    EXPECT_NEAR(straight.Evaluate(0.25f), 2.5f, 1e-5f);
    // A steep start overshoots the linear value early on.
    AnimationCurve steep({{0, 0, 0, 30}, {1, 10, 0, 0}});
    // The rise alone gives 1.5625 here, and the start tangent adds 30 x 0.140625, for about 5.78.
    EXPECT_GT(steep.Evaluate(0.25f), 2.5f);
}

TEST(AnimationCurve, AutoTangentsFollowTheSlopeAndDoNotOvershootAPeak) {
    AnimationCurve rising({{0, 0}, {1, 1}, {2, 2}});
    EXPECT_NEAR(rising.keys()[1].inTangent, 1.0f, 1e-6f);
    EXPECT_NEAR(rising.keys()[1].outTangent, 1.0f, 1e-6f);
    AnimationCurve peak({{0, 0}, {1, 5}, {2, 0}});
    // A peak with any slope left in its tangent would pass 5 on one side. The summed steps may
    // miss t = 1 exactly, so the peak itself is checked separately below.
    for (float t = 0.0f; t <= 2.0f; t += 0.01f) EXPECT_LE(peak.Evaluate(t), 5.0f + 1e-5f) << "t=" << t;
    EXPECT_EQ(peak.Evaluate(1), 5.0f);
}

// The first value holds right up to the second key's time, and at that exact time the second key's
// value takes over.
TEST(AnimationCurve, InfiniteTangentHoldsAStep) {
    AnimationCurve step({{0, 1, 0, INFINITY}, {1, 4, INFINITY, 0}});
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 4.0f);
}

TEST(AnimationCurve, KeysAreKeptInTimeOrder) {
    AnimationCurve curve({{2, 20}, {0, 0}, {1, 10}}, CurveInterpolation::Linear);
    EXPECT_EQ(curve.keys()[0].time, 0.0f);
    EXPECT_EQ(curve.keys()[2].time, 2.0f);
    EXPECT_NEAR(curve.Evaluate(1.5f), 15.0f, 1e-5f);
    // AddKey returns the index where the key lands: among times 0, 0.5, 1 and 2 that is 1, which
    // the removal below relies on.
    EXPECT_EQ(curve.AddKey(0.5f, 100), 1);
    EXPECT_EQ(curve.length(), 4);
    EXPECT_NEAR(curve.Evaluate(0.5f), 100.0f, 1e-5f);
    curve.RemoveKey(1);
    // An index past the end leaves the keys alone, so the value at 0.5 is back on the line from 0
    // to 10.
    curve.RemoveKey(99);
    EXPECT_NEAR(curve.Evaluate(0.5f), 5.0f, 1e-5f);
}

TEST(AnimationCurve, AddingAKeyRefreshesItsNeighboursAutoTangents) {
    AnimationCurve curve({{0, 0}, {2, 2}});
    curve.AddKey(1, 1);
    EXPECT_NEAR(curve.Evaluate(0.5f), AnimationCurve({{0, 0}, {1, 1}, {2, 2}}).Evaluate(0.5f), 1e-6f);
}

TEST(AnimationCurve, RejectsNonFiniteKeys) {
    EXPECT_THROW(AnimationCurve({{NAN, 1}}), std::invalid_argument);
    EXPECT_THROW(AnimationCurve({{0, INFINITY}}), std::invalid_argument);
    AnimationCurve curve;
    // A refused key must leave the curve as it was, hence the length check.
    EXPECT_THROW(curve.AddKey(INFINITY, 0), std::invalid_argument);
    EXPECT_EQ(curve.length(), 0);
}

}  // namespace
}  // namespace rv
