/*
 * Checks the small script language that plays input back at set times. Parse reads one event per
 * line, and Play, called once a frame with the current time and frame number, hands out the events
 * that have come due: buttons and axes go to the virtual input, keys and touches to the raw input.
 * Faulty scripts must be refused with file and line before anything is played.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/ContentError.h"
#include "platform/input/InputScript.h"
#include "platform/input/RawInput.h"
#include "platform/input/VirtualInput.h"

namespace rv {
namespace {

TEST(InputScript, PlaysEventsWhenTheyAreDue) {
    // A plain number is a time in seconds, with or without an s behind it, and a leading f makes
    // it a frame number. Both kinds can be mixed in one script.
    InputScript s = InputScript::Parse(
        "# a short fight\n"
        "0.5 press Fire1\n"
        "f40 release Fire1\n"
        "1.0s axis Mouse X = -0.5\n"
        "1.0 tap Jump\n"
        "2 touch 3 down 100 200\n"
        "2 key down Escape\n",
        "fight.txt");
    RawInput raw;
    VirtualInput in;
    // Both inputs begin their frame before Play, since Play writes into both; starting the raw
    // input's frame afterwards would wipe the key press the test looks for.
    auto frame = [&](double t, uint64_t f) {
        raw.BeginFrame();
        in.BeginFrame();
        s.Play(t, f, raw, in);
        in.CloseWindow();
    };
    // Just short of 0.5 seconds, so nothing may happen yet.
    frame(0.49, 29);
    EXPECT_FALSE(in.GetButton("Fire1"));
    frame(0.5, 30);
    EXPECT_TRUE(in.GetButtonDown("Fire1"));
    frame(0.6, 39);
    EXPECT_TRUE(in.GetButton("Fire1"));
    // The time here has no matching event; the release comes from the frame number reaching 40.
    frame(0.65, 40);
    EXPECT_TRUE(in.GetButtonUp("Fire1"));
    frame(1.0, 60);
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), -0.5f);
    EXPECT_TRUE(in.GetButtonDown("Jump"));
    // A tap is a press and a release in one frame, so both edges are seen together.
    EXPECT_TRUE(in.GetButtonUp("Jump"));
    frame(2.0, 120);
    // Stops the test if there is no touch, because the next lines read the first entry.
    ASSERT_EQ(raw.touches().size(), 1u);
    EXPECT_EQ(raw.touches()[0].id, 3);
    EXPECT_EQ(raw.touches()[0].position, Vector2(100, 200));
    EXPECT_TRUE(raw.GetKeyDown(SDL_SCANCODE_ESCAPE));
    // The script is finished once its last events have been handed out.
    EXPECT_TRUE(s.finished());
}

// A faulty script, the line the error must name and a piece of the expected message.
struct BadScript {
    const char* text;
    int line;
    const char* fragment;
};

class InputScriptErrors : public ::testing::TestWithParam<BadScript> {};

TEST_P(InputScriptErrors, NameFileAndLine) {
    const BadScript& c = GetParam();
    try {
        InputScript::Parse(c.text, "play.txt");
        FAIL() << "accepted: " << c.text;
    } catch (const ContentError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("play.txt: line " + std::to_string(c.line)), std::string::npos) << what;
        EXPECT_NE(what.find(c.fragment), std::string::npos) << what;
    }
}

// Going backwards is refused for seconds and for frame numbers alike, and the error names the
// later line, the one that breaks the order.
INSTANTIATE_TEST_SUITE_P(Table, InputScriptErrors,
                         ::testing::Values(BadScript{"soon press Fire1", 1, "bad time"},
                                           BadScript{"1 press Fire1\n0.5 press Jump", 2, "comes before"},
                                           BadScript{"f10 press Fire1\nf2 press Jump", 2, "comes before"},
                                           BadScript{"1 press", 1, "needs a button name"},
                                           BadScript{"1 axis Horizontal 1", 1, "name = value"},
                                           BadScript{"1 axis Horizontal = left", 1, "bad axis value"},
                                           BadScript{"1 touch 0 tap 1 2", 1, "touch phase"},
                                           BadScript{"1 key down Spaec", 1, "unknown key name"},
                                           BadScript{"1 jump", 1, "unknown event \"jump\""},
                                           BadScript{"f1.5 press Fire1", 1, "bad frame number"},
                                           // Found by fuzzing: numbers beyond an integer were converted anyway.
                                           BadScript{"f22222222222222222222222222 press Fire1", 1, "bad frame number"},
                                           BadScript{"1 touch 2e30 down 1 2", 1, "bad finger id"}));

TEST(InputScript, UnreadableFileSaysWhich) {
    try {
        InputScript::Load("/nonexistent/dir/play.txt");
        // Reached when Load does not throw; without it a silent success would pass the test.
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/dir/play.txt"), std::string::npos);
    }
}

}  // namespace
}  // namespace rv
