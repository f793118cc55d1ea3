// The counters' count: a fiftieth of the distance per frame, at least one, ending on the target
// for every distance, small negative ones included.
#include "ui/CountUp.h"

#include <gtest/gtest.h>

namespace rv {
namespace {

TEST(CountUp, StepsAndFramesToTheTarget) {
    struct Case {
        int32_t from, to, step, frames;
    };
    // The step is the distance over 50, rounded away from zero. 51 gives 1.02, so 2, and takes 26
    // frames, the last covering only the remaining 1. -75 gives -1.5, so -2, and takes 38 frames.
    // Equal ends give step 0 and no frames.
    const Case cases[] = {
        {0, 100, 2, 50},     {0, 5000, 100, 50}, {0, 1, 1, 1},       {0, 49, 1, 49},     {0, 51, 2, 26},
        {12000, 7000, -100, 50}, {10, 0, -1, 10},   {0, -1, -1, 1},     {500, 490, -1, 10}, {100, 99, -1, 1},
        {0, -75, -2, 38},    {7, 7, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        CountUp count;
        count.Start(c.from, c.to);
        EXPECT_EQ(count.step(), c.step);
        int frames = 0;
        // The cap turns a count that never settles into a failed comparison instead of a hung
        // test.
        while (count.running() && frames < 10000) {
            count.Tick();
            ++frames;
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(count.shown(), c.to);
        EXPECT_FALSE(count.Tick());
    }
}

TEST(CountUp, ShowsEveryStepOnTheWayAndARestartDropsTheOldCount) {
    CountUp count(0);
    count.Start(0, 150);
    count.Tick();
    EXPECT_EQ(count.shown(), 3);
    count.Tick();
    EXPECT_EQ(count.shown(), 6);
    count.Start(6, 0);
    EXPECT_EQ(count.step(), -1);
    count.Tick();
    EXPECT_EQ(count.shown(), 5);
    count.Set(42);
    EXPECT_FALSE(count.running());
    EXPECT_EQ(count.shown(), 42);
}

TEST(CountUp, ExtremeDistancesDoNotOverflow) {
    CountUp count;
    // The distance is 4294967295, which does not fit int32_t, although a fiftieth of it, about
    // 85.9 million, does.
    count.Start(-2147483647 - 1, 2147483647);
    EXPECT_GT(count.step(), 0);
    int frames = 0;
    while (count.running() && frames < 100) {
        count.Tick();
        ++frames;
    }
    EXPECT_EQ(count.shown(), 2147483647);
    EXPECT_LE(frames, 51);
}

}  // namespace
}  // namespace rv
