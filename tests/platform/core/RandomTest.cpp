/*
 * Checks the random source in two modes: a seeded sequence that can be replayed, and a script
 * function that supplies the raw values instead. Ranges, shapes and rotations are tested for their
 * bounds over many draws, and for even spread where that matters. Seeds are fixed wherever draws
 * are checked, so a run gives the same numbers each time and a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "platform/core/Random.h"

namespace rv {
namespace {

// Takes the generator by reference, so each call moves it on by count values; the tests compare
// generators that have advanced equally far.
std::vector<float> Draw(Random& random, int count) {
    std::vector<float> values;
    for (int i = 0; i < count; ++i) values.push_back(random.Value());
    return values;
}

TEST(Random, SameSeedGivesTheSameSequence) {
    // Zero and all bits set are included because a generator may handle such seeds badly.
    for (uint64_t seed : {0ull, 1ull, 42ull, 0xFFFFFFFFFFFFFFFFull}) {
        Random a(seed), b(seed);
        EXPECT_EQ(Draw(a, 100), Draw(b, 100)) << "seed " << seed;
        // Reseeding replays from the start.
        a.Seed(seed);
        Random c(seed);
        EXPECT_EQ(Draw(a, 20), Draw(c, 20)) << "seed " << seed;
        EXPECT_EQ(a.seed(), seed);
    }
    Random one(1), two(2);
    EXPECT_NE(Draw(one, 10), Draw(two, 10));
}

TEST(Random, ValueIsInZeroToOne) {
    Random random(7);
    double sum = 0.0;
    for (int i = 0; i < 10000; ++i) {
        float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        sum += v;
    }
    // The mean of 10,000 even draws strays by about 0.003, so 0.02 leaves ample room yet catches a
    // skewed generator.
    EXPECT_NEAR(sum / 10000.0, 0.5, 0.02);
}

TEST(Random, IntRangeExcludesTheTopAndReachesEveryValue) {
    struct Case { int a, b; };
    for (Case c : {Case{0, 5}, Case{-3, 2}, Case{10, 11}, Case{-100, -90}}) {
        Random random(99);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = random.Range(c.a, c.b);
            ASSERT_GE(v, c.a) << c.a << ".." << c.b;
            ASSERT_LT(v, c.b) << c.a << ".." << c.b;
            seen.insert(v);
        }
        // The top is excluded, so the span holds b - a values: -3 to 2 gives the five values -3 to
        // 1.
        EXPECT_EQ(static_cast<int>(seen.size()), c.b - c.a) << c.a << ".." << c.b;
    }
}

TEST(Random, IntRangeOfAnEmptySpanIsItsStart) {
    Random random(3);
    for (int a : {0, 7, -4, INT_MAX, INT_MIN}) EXPECT_EQ(random.Range(a, a), a);
}

TEST(Random, IntRangeSurvivesTheWholeIntSpan) {
    Random random(5);
    for (int i = 0; i < 1000; ++i) {
        // The width of this span is 2^32 - 1, which does not fit an int; computing it as int would
        // overflow.
        int v = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(Random, FloatRangeStaysInside) {
    Random random(11);
    struct Case { float a, b; };
    for (Case c : {Case{0, 1}, Case{-5, 5}, Case{2.5f, 2.5f}, Case{100, 101}}) {
        for (int i = 0; i < 1000; ++i) {
            float v = random.Range(c.a, c.b);
            // Unlike the int version, the top is allowed here: rounding can land on it, and the
            // span from 2.5 to 2.5 has no other value.
            ASSERT_GE(v, c.a);
            ASSERT_LE(v, c.b);
        }
    }
}

TEST(Random, PointsInsideAndOnTheUnitShapes) {
    Random random(13);
    Vector3 sphereSum, onSum;
    for (int i = 0; i < 5000; ++i) {
        Vector3 inside = random.InsideUnitSphere();
        ASSERT_LE(inside.sqrMagnitude(), 1.0f + 1e-5f);
        sphereSum += inside;
        Vector3 on = random.OnUnitSphere();
        ASSERT_NEAR(on.magnitude(), 1.0f, 1e-4f);
        onSum += on;
        Vector2 circle = random.InsideUnitCircle();
        ASSERT_LE(circle.sqrMagnitude(), 1.0f + 1e-5f);
        float x, y;
        random.InsideUnitCircle(x, y);
        ASSERT_LE(x * x + y * y, 1.0f + 1e-5f);
        Quaternion q = random.Rotation();
        ASSERT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-4f);
    }
    // Spread evenly: the averages sit near the centre.
    EXPECT_LT((sphereSum / 5000.0f).magnitude(), 0.05f);
    EXPECT_LT((onSum / 5000.0f).magnitude(), 0.05f);
}

TEST(Random, ScriptedSourceDrivesEveryOperation) {
    Random random(1);
    random.SetScript([] { return 0.5f; });
    EXPECT_EQ(random.Value(), 0.5f);
    // Half of the span: 0 + 0.5 * 10 = 5, and on the next line -1 + 0.5 * 2 = 0.
    EXPECT_EQ(random.Range(0, 10), 5);
    EXPECT_EQ(random.Range(-1.0f, 1.0f), 0.0f);

    // Out-of-range script values are held inside [0, 1).
    random.SetScript([] { return 1.0f; });
    EXPECT_LT(random.Value(), 1.0f);
    // The 1.0 is held just below 1, so the result is the last value inside the range, not 10.
    EXPECT_EQ(random.Range(0, 10), 9);
    random.SetScript([] { return -3.0f; });
    // Negative values are held at 0, which gives the start of the range.
    EXPECT_EQ(random.Range(3, 7), 3);

    // Constant scripts must not trap the shape samplers in a loop.
    for (float constant : {0.0f, 0.5f, 0.999f}) {
        random.SetScript([constant] { return constant; });
        EXPECT_LE(random.InsideUnitSphere().sqrMagnitude(), 1.0f + 1e-5f) << constant;
        EXPECT_NEAR(random.OnUnitSphere().magnitude(), 1.0f, 1e-4f) << constant;
        EXPECT_LE(random.InsideUnitCircle().sqrMagnitude(), 1.0f + 1e-5f) << constant;
    }

    // Removing the script resumes the seeded sequence where it stood.
    random.SetScript(nullptr);
    Random fresh(1);
    // Matches a fresh generator from its first value, so the scripted draws above used up none of
    // the seeded sequence.
    EXPECT_EQ(Draw(random, 5), Draw(fresh, 5));
}

TEST(Random, ScriptedSequenceIsReplayedInOrder) {
    Random random;
    std::vector<float> script{0.1f, 0.7f, 0.35f};
    size_t next = 0;
    // Captures by reference, so next keeps its place between draws. Each Range call below must
    // take exactly one value, or the later results would shift.
    random.SetScript([&] { return script[next++ % script.size()]; });
    EXPECT_EQ(random.Range(0, 10), 1);
    // Depends on float arithmetic: 0.7f * 10 rounds to 7 as a float, while in double it stays just
    // below 7 and would be cut to 6.
    EXPECT_EQ(random.Range(0, 10), 7);
    EXPECT_EQ(random.Range(0, 100), 35);
}

}  // namespace
}  // namespace rv
