// The frame counter: its label from the frames' wall times, its log lines in runs with a log
// file, and the overlay the virtual button switches on and off.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/FrameCounter.h"
#include "platform/ui/Text.h"
#include "support/FrameRunner.h"

namespace rv {
namespace {

// Collects every line logged while the given function runs. The sink writes into a local vector by
// reference, so it is removed before that vector is returned.
std::vector<std::string> CaptureLines(const std::function<void()>& run) {
    std::vector<std::string> lines;
    int sink = Log::AddSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
    run();
    Log::RemoveSink(sink);
    return lines;
}

TEST(FrameCounter, TheLabelShowsTheMeanOfTheLastHalfSecond) {
    FrameCounter counter(false);
    EXPECT_EQ(counter.label(), "");
    // Eighths and sixteenths of a second are exact in binary, so four frames add up to exactly 0.5
    // with no rounding to blur the threshold. Four frames in 0.5 seconds make 8 fps at 125 ms.
    for (int i = 0; i < 3; ++i) counter.AddFrame(0.125);
    EXPECT_EQ(counter.label(), "") << "three eighths of a second are not enough";
    counter.AddFrame(0.125);
    EXPECT_EQ(counter.label(), "8 fps  125.0 ms");
    // Eight frames of 0.0625 fill a new half second, giving 16 fps. The slower frames before them
    // no longer count towards the mean.
    for (int i = 0; i < 8; ++i) counter.AddFrame(0.0625);
    EXPECT_EQ(counter.label(), "16 fps  62.5 ms");
}

TEST(FrameCounter, RunsWithALogFileGetTheFrameTimeEveryHundredAndTwentyFrames) {
    for (bool logged : {true, false}) {
        FrameCounter counter(logged);
        auto lines = CaptureLines([&] {
            // The slow frame is the 101st, inside the first run: 119 frames of 10 ms and one of
            // 130 ms make 1320 ms, or 11.0 ms each over 120 frames, which rounds to 91 fps. One
            // more frame would complete a second run.
            for (int i = 0; i < 239; ++i) counter.AddFrame(i == 100 ? 0.13 : 0.01);
        });
        std::vector<std::string> frameLines;
        // The sink receives whatever is logged, so only the counter's own frame lines are kept for
        // counting.
        for (const std::string& l : lines)
            if (l.find("[FrameCounter] frames") != std::string::npos) frameLines.push_back(l);
        if (!logged) {
            EXPECT_TRUE(frameLines.empty());
            continue;
        }
        ASSERT_EQ(frameLines.size(), 1u) << "239 frames make one full run of 120";
        EXPECT_NE(frameLines[0].find("frames 1-120: 11.0 ms a frame (91 fps), slowest 130.0 ms"), std::string::npos)
            << frameLines[0];
    }
}

TEST(FrameCounter, ItsButtonShowsAndHidesTheOverlay) {
    World world(1);
    auto* input = world.AddSystem<InputSystem>();
    input->input().DefineButton(FrameCounter::kToggleButton);
    auto* counter = world.AddSystem<FrameCounter>(false);
    test::RunFrames(world, 2);
    EXPECT_FALSE(counter->shown());
    // The overlay object doesn't exist until the counter is first shown.
    EXPECT_EQ(world.Find("FrameCounterOverlay"), nullptr);
    input->input().SetButtonDown(FrameCounter::kToggleButton);
    // The press needs a frame of its own before the release, so that the world runs while the
    // button is down.
    test::RunFrames(world, 1);
    input->input().SetButtonUp(FrameCounter::kToggleButton);
    // The label is empty until enough frame time has been gathered, so more frames pass before its
    // text is checked.
    test::RunFrames(world, 40);
    EXPECT_TRUE(counter->shown());
    SceneObject* overlay = world.Find("FrameCounterOverlay");
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->persistent()) << "it stays across scene loads";
    const Text* text = overlay->transform().Find("Text")->gameObject()->GetComponent<Text>();
    EXPECT_FALSE(text->text.empty());
    input->input().SetButtonDown(FrameCounter::kToggleButton);
    test::RunFrames(world, 1);
    EXPECT_FALSE(counter->shown());
    // Hiding switches the overlay off but keeps the object, which is why the pointer found earlier
    // can still be used here.
    EXPECT_FALSE(overlay->activeSelf());
}

}  // namespace
}  // namespace rv
