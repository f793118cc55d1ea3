/*
 * Drives FrameLoop::RunFrame by hand with a given frame length and checks the order of the phases,
 * the clocks and what happens when a system throws. Small spies write a word into a shared journal
 * whenever the loop reaches them, so the order of the journal is the order of the frame. The clock
 * tests use a world of their own and compare scaled with unscaled time.
 */
#include <gtest/gtest.h>

#include "platform/app/FrameLoop.h"

#include <algorithm>

#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "support/HookRecorder.h"

namespace rv {
namespace {

using test::Journal;

// Writes one word per phase. The journal is only borrowed, so it must be declared before the world
// that owns this system.
struct PhaseSpy : WorldSystem {
    Journal* j;
    explicit PhaseSpy(Journal* journal) : j(journal) {}
    void OnFrameBegin(World&) override { j->push_back("sys.FrameBegin"); }
    void OnFixedStep(World&) override { j->push_back("sys.FixedStep"); }
    void OnAfterUpdate(World&) override { j->push_back("sys.AfterUpdate"); }
    void OnAnimate(World&) override { j->push_back("sys.Animate"); }
    void OnAfterLateUpdate(World&) override { j->push_back("sys.AfterLateUpdate"); }
    void OnRender(World&) override { j->push_back("sys.Render"); }
    void OnFrameEnd(World&) override { j->push_back("sys.FrameEnd"); }
};

// Adds a sequence and a delayed call to the journal. The pointer is set right after the component
// is added, which is early enough because Start runs only in the first frame.
struct SequenceSpy : Component {
    Journal* j = nullptr;
    void Start() override {
        // The journal is passed as a parameter and not captured. A coroutine keeps copies of its
        // parameters, but captures live in the lambda object, which is gone by the time the
        // sequence resumes.
        StartSequence([](Journal* jr) -> Sequence {
            co_await NextFrame();
            jr->push_back("seq.Due");
            co_await EndOfFrame();
            jr->push_back("seq.EndOfFrame");
        }(j));
        // The delay of 0.01 s is shorter than a frame of about 0.0167 s, so the call made in the
        // first frame falls due in the second.
        Invoke("Call", 0.01f, [this] { j->push_back("invoke"); });
    }
};

TEST(FrameLoop, PhasesRunInTheWrittenOrder) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    world.AddSystem<PhaseSpy>(&j);
    world.time().SetFixedDeltaTime(1.0f / 120.0f);  // two fixed steps per 1/60 s frame
    test::AddRecorder(world.CreateObject("C"), j);
    world.CreateObject("S")->AddComponent<SequenceSpy>()->j = &j;
    FrameLoop::RunFrame(world, 1.0f / 60.0f);  // Start + sequence start
    // Throws away the first frame, whose start-up calls would otherwise mix with the steady order
    // being checked.
    j.clear();
    FrameLoop::RunFrame(world, 1.0f / 60.0f);
    EXPECT_EQ(j, (Journal{"sys.FrameBegin", "C.FixedUpdate", "sys.FixedStep", "C.FixedUpdate", "sys.FixedStep",
                          "C.Update", "sys.AfterUpdate", "invoke", "seq.Due", "sys.Animate", "C.LateUpdate",
                          "sys.AfterLateUpdate", "seq.EndOfFrame", "sys.Render", "sys.FrameEnd"}));
}

TEST(FrameLoop, FixedStepsFollowTheTimeScaleAndAreCapped) {
    World world;
    world.time().SetFixedDeltaTime(0.002f);
    world.time().SetTimeScale(0.1f);
    for (int i = 0; i < 60; ++i) FrameLoop::RunFrame(world, 1.0f / 60.0f);
    // One real second at scale 0.1 is 0.1 s of game time: 50 steps of 2 ms.
    EXPECT_NEAR(static_cast<double>(world.time().fixedStepCount()), 50.0, 1.0);
    EXPECT_NEAR(world.time().time(), 0.1, 1e-4);

    World slow;
    slow.time().SetFixedDeltaTime(0.001f);
    FrameLoop::RunFrame(slow, 0.25f);  // would owe 250 steps
    // The count must equal the cap exactly: one long frame cannot make the loop run all the steps
    // it owes.
    EXPECT_EQ(slow.time().fixedStepCount(), static_cast<uint64_t>(FrameLoop::kMaxFixedStepsPerFrame));
}

TEST(FrameLoop, ATargetFrameRateWaitsOutTheRestOfTheFrame) {
    struct Case {
        int rate;
        double spent, wait;
    };
    // A rate of 0 or below means no waiting. At 30 a frame lasts 0.0333 s, so after 0.010 s of
    // work 0.0233 s remain. At 60 a frame that took 0.020 s has already overrun its 0.0167 s, and
    // the wait is 0, not negative.
    for (const Case& c : {Case{-1, 0.001, 0.0}, Case{0, 0.001, 0.0}, Case{30, 0.010, 1.0 / 30 - 0.010}, Case{60, 0.0, 1.0 / 60},
                          Case{60, 0.020, 0.0}, Case{60, 1.0 / 60, 0.0}})
        EXPECT_NEAR(Time::SecondsToWait(c.rate, c.spent), c.wait, 1e-12) << c.rate << " fps after " << c.spent << " s";
    Time time;
    EXPECT_EQ(time.targetFrameRate(), -1);  // the display's own pace
    time.SetTargetFrameRate(30);
    EXPECT_EQ(time.targetFrameRate(), 30);
}

TEST(FrameLoop, TimeMembersAdvance) {
    World world;
    world.time().SetTimeScale(0.5f);
    // Thirty frames are 0.5 s of real time, and at half scale 0.25 s of game time with steps of
    // 1/120 s.
    for (int i = 0; i < 30; ++i) FrameLoop::RunFrame(world, 1.0f / 60.0f);
    const Time& t = world.time();
    EXPECT_EQ(t.frameCount(), 30u);
    EXPECT_NEAR(t.realtimeSinceStartup(), 0.5, 1e-6);
    EXPECT_NEAR(t.unscaledTime(), 0.5, 1e-6);
    EXPECT_NEAR(t.time(), 0.25, 1e-6);
    EXPECT_NEAR(t.deltaTime(), 1.0f / 120.0f, 1e-7);
    EXPECT_NEAR(t.smoothDeltaTime(), 1.0f / 120.0f, 1e-6);
    // At scale 0 game time stands still, but the unscaled step goes on, so code that must run
    // during a pause has to use the unscaled one.
    world.time().SetTimeScale(0.0f);
    FrameLoop::RunFrame(world, 1.0f / 60.0f);
    EXPECT_EQ(t.deltaTime(), 0.0f);
    EXPECT_NEAR(t.unscaledDeltaTime(), 1.0f / 60.0f, 1e-7);
}

}  // namespace
}  // namespace rv

namespace rv {
namespace {

// A facility that meets bad content while drawing: the frame goes on, the destroys still
// happen, and the fault is told once however many frames meet it.
struct BrokenRenderer : WorldSystem {
    int renders = 0;
    void OnRender(World&) override {
        // Counted before the throw, so failed draws are included.
        ++renders;
        throw ContentError("Sprites/Broken.json", "/image", "not a readable picture");
    }
};

TEST(FrameLoop, BadContentMetByAFacilityIsToldOnceAndTheFrameGoesOn) {
    World world;
    // Added before the spy, so the spy's "sys.Render" entries prove that the loop goes on to the
    // next system after the throw.
    auto* broken = world.AddSystem<BrokenRenderer>();
    Journal j;
    world.AddSystem<PhaseSpy>(&j);
    std::vector<std::string> errors;
    int sink = Log::AddSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) errors.push_back(line);
    });
    SceneObject* doomed = world.CreateObject("Doomed");
    FrameLoop::RunFrame(world, 1.0f / 60.0f);
    // The object is destroyed ahead of a frame whose drawing throws, to show that the end of that
    // frame still clears it away.
    world.Destroy(doomed);
    FrameLoop::RunFrame(world, 1.0f / 60.0f);
    FrameLoop::RunFrame(world, 1.0f / 60.0f);
    // The sink writes into a local vector, so it has to go before that vector does.
    Log::RemoveSink(sink);
    EXPECT_EQ(broken->renders, 3);
    EXPECT_EQ(std::count(j.begin(), j.end(), "sys.Render"), 3);  // the next facility still draws
    EXPECT_EQ(world.Find("Doomed"), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Sprites/Broken.json: /image: not a readable picture"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace rv
