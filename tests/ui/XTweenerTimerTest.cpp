/*
 * The tests step a tween timer by hand with chosen frame times and check the position t that each
 * Advance reports, along with the timer's own playing, reverse and tweenTimer fields. No scene or
 * clock is involved, so results depend only on the frame time and time scale passed in. They cover
 * the three play styles, reverse play, the start delay, the cap on long frames, slowed or paused
 * game time and a zero duration.
 */
#include "ui/XTweenerTimer.h"

#include <gtest/gtest.h>

namespace rv {
namespace {

XTweenerTimer Make(XTweenerStyle style, float duration = 1.0f) {
    XTweenerTimer timer;
    timer.playStyle = static_cast<int>(style);
    timer.duration = duration;
    return timer;
}

// Runs frames of `dt` and returns the last applied t.
float RunFrames(XTweenerTimer& timer, int frames, float dt, float timeScale = 1.0f) {
    // No applied t is negative here, so a result of -1 means that no frame moved the tween.
    float t = -1.0f;
    for (int i = 0; i < frames; ++i) {
        XTweenerTimer::Step s = timer.Advance(dt, timeScale);
        if (s.apply) t = s.t;
    }
    return t;
}

TEST(XTweenerTimer, AOnceTweenEndsExactlyAtItsEndAndStops) {
    XTweenerTimer timer = Make(XTweenerStyle::Once);
    // 0.125 is exact in binary, so seven frames sum to exactly 0.875 and the eighth lands on the
    // end.
    EXPECT_FLOAT_EQ(RunFrames(timer, 7, 0.125f), 0.875f);
    XTweenerTimer::Step last = timer.Advance(0.125f, 1.0f);
    EXPECT_TRUE(last.finished);
    EXPECT_FLOAT_EQ(last.t, 1.0f);
    EXPECT_FALSE(timer.playing);
    EXPECT_FALSE(timer.Advance(0.1f, 1.0f).apply);
}

TEST(XTweenerTimer, AReverseOnceTweenEndsAtTheStart) {
    XTweenerTimer timer = Make(XTweenerStyle::Once);
    timer.PlayReverse();
    XTweenerTimer::Step s;
    // The bound of 20 makes a timer that never finishes fail the test instead of hanging it; about
    // ten frames are needed.
    for (int i = 0; i < 20 && !s.finished; ++i) s = timer.Advance(0.1f, 1.0f);
    EXPECT_TRUE(s.finished);
    EXPECT_FLOAT_EQ(s.t, 0.0f);
    EXPECT_FLOAT_EQ(timer.tweenTimer, 0.0f);
}

TEST(XTweenerTimer, AFrameHitchAdvancesByAtMostAFifthOfASecond) {
    XTweenerTimer timer = Make(XTweenerStyle::Once, 2.0f);
    // The one-second frame counts as 0.2 s, which is 0.1 of the two-second duration.
    EXPECT_NEAR(RunFrames(timer, 1, 1.0f), 0.1f, 1e-6f);
}

TEST(XTweenerTimer, GameTimeTweensWaitWhileTheGameIsSlowed) {
    XTweenerTimer timer = Make(XTweenerStyle::Once);
    timer.ignoreTimescale = false;
    EXPECT_EQ(RunFrames(timer, 5, 0.1f, 0.1f), -1.0f);  // bullet time: nothing moves
    EXPECT_EQ(RunFrames(timer, 5, 0.1f, 0.0f), -1.0f);  // paused
    // The ten held frames left no progress behind, so the first normal frame starts from 0.
    EXPECT_NEAR(RunFrames(timer, 1, 0.1f, 1.0f), 0.1f, 1e-6f);
    XTweenerTimer real = Make(XTweenerStyle::Once);
    EXPECT_NEAR(RunFrames(real, 1, 0.1f, 0.0f), 0.1f, 1e-6f);  // real-time tweens run while paused
}

TEST(XTweenerTimer, TheStartDelayRunsFirst) {
    XTweenerTimer timer = Make(XTweenerStyle::Once);
    timer.startDelay = 0.375f;
    timer.Restart();
    // Three frames use up the 0.375 s delay exactly, and the fourth is the first to move the
    // tween.
    EXPECT_EQ(RunFrames(timer, 3, 0.125f), -1.0f);
    EXPECT_FLOAT_EQ(RunFrames(timer, 1, 0.125f), 0.125f);
}

TEST(XTweenerTimer, LoopAndPingPongRepeat) {
    XTweenerTimer loop = Make(XTweenerStyle::Loop);
    RunFrames(loop, 4, 0.2f);
    // Four frames reach 0.8; the fifth reaches the end and reports 0 rather than 1.
    EXPECT_FLOAT_EQ(RunFrames(loop, 1, 0.2f), 0.0f);  // restarts at the beginning
    EXPECT_TRUE(loop.playing);
    EXPECT_EQ(loop.reverse, 0);

    XTweenerTimer swing = Make(XTweenerStyle::PingPong);
    RunFrames(swing, 5, 0.2f);
    EXPECT_EQ(swing.reverse, -1);
    EXPECT_NEAR(swing.tweenTimer, 0.99f, 1e-5f);  // just inside the end
    float back = RunFrames(swing, 1, 0.2f);
    // The way back starts from the turning point: 0.99 - 0.2 = 0.79.
    EXPECT_NEAR(back, 0.79f, 1e-5f);
    // 0.59, 0.39 and 0.19 follow, then the fourth frame passes the start and turns the tween
    // forward again.
    RunFrames(swing, 4, 0.2f);
    EXPECT_EQ(swing.reverse, 1);
    EXPECT_TRUE(swing.playing);
}

TEST(XTweenerTimer, ZeroDurationJumpsToTheEnd) {
    XTweenerTimer timer = Make(XTweenerStyle::Once, 0.0f);
    XTweenerTimer::Step s = timer.Advance(0.016f, 1.0f);
    EXPECT_TRUE(s.finished);
    EXPECT_FLOAT_EQ(s.t, 1.0f);
    XTweenerTimer back = Make(XTweenerStyle::Once, 0.0f);
    back.PlayReverse();
    EXPECT_FLOAT_EQ(back.Advance(0.016f, 1.0f).t, 0.0f);
}

}  // namespace
}  // namespace rv
