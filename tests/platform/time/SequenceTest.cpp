/*
 * Steps a world frame by frame to check coroutine sequences and named delayed calls. A test builds
 * a Fixture, starts work on its owner component, advances the world with RunFrames and then
 * compares the recorded marks or counters. Marks are written between waits, so their order and the
 * frame they appear in show when a sequence was resumed. Frame counts assume frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "support/FrameRunner.h"

namespace rv {
namespace {

using test::RunFrames;

struct Runner : Component {};

// The world is declared first because the initializer of owner creates its object in it.
struct Fixture {
    World world;
    Runner* owner = world.CreateObject("Owner")->AddComponent<Runner>();
    std::vector<std::string> marks;
};

// Takes the mark by value so that the suspended coroutine keeps its own copy after the caller's
// argument is gone. The fixture is held by reference and must outlive the sequence.
Sequence WaitThenMark(Fixture& f, float seconds, std::string mark) {
    co_await Seconds(seconds);
    f.marks.push_back(mark);
}

TEST(Sequence, RunsToItsFirstWaitAtOnce) {
    Fixture f;
    // The fixture goes in as a parameter, not a capture: captures live in the lambda object, a
    // temporary that dies with this statement, while parameters are kept in the coroutine's own
    // frame.
    f.owner->StartSequence([](Fixture& fx) -> Sequence {
        fx.marks.push_back("begin");
        co_await NextFrame();
        fx.marks.push_back("next");
    }(f));
    EXPECT_EQ(f.marks, (std::vector<std::string>{"begin"}));
    RunFrames(f.world, 1);
    EXPECT_EQ(f.marks, (std::vector<std::string>{"begin", "next"}));
}

struct ScaleCase {
    float timeScale;
    // A negative value means the wait never ends. At scale 0.1 a frame adds 1/600 s of game time,
    // hence 600 frames.
    int framesToWake;  // frames of 1/60 s until a 1 s wait ends
};

class SequenceUnderTimeScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(SequenceUnderTimeScale, GameSecondsFollowTheTimeScale) {
    Fixture f;
    f.world.time().SetTimeScale(GetParam().timeScale);
    f.owner->StartSequence(WaitThenMark(f, 1.0f, "done"));
    int frames = 0;
    // The cap ends the loop at scale 0, where no mark ever arrives, and leaves ample room for the
    // 600 frames of the slowest finite case.
    while (f.marks.empty() && frames < 2000) {
        RunFrames(f.world, 1);
        ++frames;
    }
    if (GetParam().framesToWake < 0) {
        EXPECT_TRUE(f.marks.empty());
    } else {
        // One frame of tolerance absorbs the rounding of the summed frame times.
        EXPECT_NEAR(frames, GetParam().framesToWake, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, SequenceUnderTimeScale,
                         ::testing::Values(ScaleCase{1.0f, 60}, ScaleCase{0.1f, 600}, ScaleCase{0.0f, -1}));

TEST(Sequence, RealSecondsIgnoreTheTimeScale) {
    Fixture f;
    f.world.time().SetTimeScale(0.0f);
    f.owner->StartSequence([](Fixture& fx) -> Sequence {
        co_await RealSeconds(0.5f);
        fx.marks.push_back("real");
    }(f));
    // 29 frames are 0.483 s and 31 are 0.517 s, so the checks sit on either side of 0.5 s without
    // depending on frame 30 exactly.
    RunFrames(f.world, 29);
    EXPECT_TRUE(f.marks.empty());
    RunFrames(f.world, 2);
    EXPECT_EQ(f.marks.size(), 1u);
}

TEST(Sequence, NestedSequencesRunInsideTheirCaller) {
    Fixture f;
    auto inner = [](Fixture& fx) -> Sequence {
        fx.marks.push_back("inner-start");
        co_await NextFrame();
        fx.marks.push_back("inner-end");
    };
    f.owner->StartSequence([](Fixture& fx, auto innerFn) -> Sequence {
        co_await innerFn(fx);
        fx.marks.push_back("outer-after");
    }(f, inner));
    EXPECT_EQ(f.marks, (std::vector<std::string>{"inner-start"}));
    RunFrames(f.world, 1);
    // The caller continues in the same frame in which the inner sequence ends; nesting costs no
    // extra frame.
    EXPECT_EQ(f.marks, (std::vector<std::string>{"inner-start", "inner-end", "outer-after"}));
}

TEST(Sequence, DiesWithItsOwnerAndWithDeactivation) {
    Fixture f;
    f.owner->StartSequence(WaitThenMark(f, 0.1f, "a"));
    f.owner->gameObject()->SetActive(false);
    // The count drops before a frame has run, so deactivation ends the sequence at once.
    // Activating the object again does not bring "a" back, as the empty marks show after 30 frames
    // (0.5 s).
    EXPECT_EQ(f.world.sequences().runningCount(), 0u);
    f.owner->gameObject()->SetActive(true);
    f.owner->StartSequence(WaitThenMark(f, 0.1f, "b"));
    f.world.Destroy(f.owner->gameObject());
    RunFrames(f.world, 30);
    EXPECT_TRUE(f.marks.empty());
    EXPECT_EQ(f.world.sequences().runningCount(), 0u);
}

TEST(Sequence, StopByHandleLeavesOthersRunning) {
    Fixture f;
    SequenceHandle a = f.owner->StartSequence(WaitThenMark(f, 0.1f, "a"));
    f.owner->StartSequence(WaitThenMark(f, 0.1f, "b"));
    f.owner->StopSequence(a);
    RunFrames(f.world, 10);
    EXPECT_EQ(f.marks, (std::vector<std::string>{"b"}));
}

TEST(Sequence, FixedStepsAndEndOfFrameAndUntil) {
    Fixture f;
    f.world.time().SetFixedDeltaTime(1.0f / 120.0f);  // two steps per frame
    f.owner->StartSequence([](Fixture& fx) -> Sequence {
        co_await FixedSteps(3);
        // With two steps per frame the third step is the first of the second frame. Reading 3 and
        // not 4 shows that the sequence resumes right after that step, not after the frame's whole
        // batch.
        fx.marks.push_back("steps@" + std::to_string(fx.world.time().fixedStepCount()));
        co_await EndOfFrame();
        fx.marks.push_back("eof");
        co_await Until([&fx] { return fx.world.time().frameCount() >= 5; });
        fx.marks.push_back("until@" + std::to_string(fx.world.time().frameCount()));
    }(f));
    RunFrames(f.world, 6);
    EXPECT_EQ(f.marks, (std::vector<std::string>{"steps@3", "eof", "until@5"}));
}

TEST(Sequence, AnErrorStopsTheWholeSequenceAndIsLogged) {
    Fixture f;
    LogCapture log;
    auto inner = [](Fixture&) -> Sequence {
        co_await NextFrame();
        // Thrown after a wait, so the error rises while the world is resuming the inner sequence
        // and has to pass through the outer one that awaits it.
        throw std::runtime_error("bad step");
    };
    f.owner->StartSequence([](Fixture& fx, auto innerFn) -> Sequence {
        co_await innerFn(fx);
        fx.marks.push_back("must not run");
    }(f, inner));
    RunFrames(f.world, 3);
    EXPECT_TRUE(f.marks.empty());
    EXPECT_TRUE(log.Contains("bad step"));
    EXPECT_EQ(f.world.sequences().runningCount(), 0u);
}

TEST(DelayedCalls, InvokeRepeatAndCancelByName) {
    Fixture f;
    int once = 0, repeats = 0;
    f.owner->Invoke("Once", 0.25f, [&] { ++once; });
    f.owner->InvokeRepeating("Tick", 0.0f, 0.1f, [&] { ++repeats; });
    EXPECT_TRUE(f.owner->IsInvoking("Tick"));
    RunFrames(f.world, 31);  // ~0.517 s
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeats, 6);  // at 0, 0.1, ..., 0.5
    f.owner->CancelInvoke("Tick");
    EXPECT_FALSE(f.owner->IsInvoking("Tick"));
    // Another 0.5 s would bring about five more ticks if the cancelled call were still scheduled.
    RunFrames(f.world, 30);
    EXPECT_EQ(repeats, 6);
}

TEST(DelayedCalls, CancelledWhenTheOwnerDies) {
    Fixture f;
    int calls = 0;
    f.owner->Invoke("Later", 0.1f, [&] { ++calls; });
    f.world.Destroy(f.owner->gameObject());
    RunFrames(f.world, 20);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace rv
