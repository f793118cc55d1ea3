/*
 * Checks the text format that ties keys, mouse and pads to named buttons and axes, and what those
 * bindings do frame by frame. Parse turns text into bindings or throws an error naming file and
 * line; Apply then reads the raw device state and writes the named values into the virtual input,
 * which is what the tests query. Key taps and mouse motion last until the raw input's BeginFrame,
 * so they must be applied before that call. The last test parses the game's real bindings file.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/ContentError.h"
#include "platform/input/InputBindings.h"
#include "platform/input/RawInput.h"
#include "platform/input/VirtualInput.h"
#include "platform/core/BuildPaths.h"

namespace rv {
namespace {

// A faulty text, the line number the error must name, counted from 1, and a piece of the message
// that identifies the fault.
struct BadLine {
    const char* text;
    int line;
    const char* fragment;
};

// Needs no state of its own; it just carries the table rows to the test body.
class InputBindingsErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputBindingsErrors, NameFileLineAndFault) {
    const BadLine& c = GetParam();
    try {
        InputBindings::Parse(c.text, "Input/Bindings.txt");
        FAIL() << "accepted: " << c.text;
    } catch (const ContentError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("Input/Bindings.txt"), std::string::npos) << what;
        EXPECT_NE(what.find("line " + std::to_string(c.line)), std::string::npos) << what;
        EXPECT_NE(what.find(c.fragment), std::string::npos) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, InputBindingsErrors,
    ::testing::Values(BadLine{"button Jump = key Spcae", 1, "unknown key name \"Spcae\""},
                      BadLine{"# fine\n\nbutton Fire1 = mouse lefty", 3, "unknown mouse button"},
                      BadLine{"axis Horizontal = keys A D", 1, "separated by '/'"},
                      BadLine{"axis Horizontal = keys A / D, pad leftz", 1, "unknown pad axis"},
                      BadLine{"button Use = pad q", 1, "unknown pad button"},
                      BadLine{"button Jump key Space", 1, "missing '='"},
                      BadLine{"buton Jump = key Space", 1, "unknown statement \"buton\""},
                      BadLine{"button  = key Space", 1, "without a name"},
                      BadLine{"button Jump = key Space\nbutton Jump = key W", 2, "already bound on line 1"},
                      BadLine{"axis Mouse X = mouse x * fast", 1, "bad scale"},
                      BadLine{"button Jump = key Space * 2", 1, "takes no '*'"},
                      BadLine{"button Jump = keys A / D", 1, "drives an axis"},
                      BadLine{"button Jump = key Space,, key W", 1, "empty source"},
                      BadLine{"deadzone 1.5", 1, "deadzone"},
                      BadLine{"button Jump = joystick 1", 1, "unknown source"}));

class Bound : public ::testing::Test {
protected:
    // One whole game frame. The raw input begins its new frame last, so whatever a test feeds in
    // beforehand is still there when Apply reads it.
    void Frame() {
        in.BeginFrame();
        bindings.Apply(raw, in);
        in.CloseWindow();
        raw.BeginFrame();
    }
    // Small table shared by the tests below; the deadzone of 0.2 and the mouse scale of 0.1 enter
    // into their expected numbers.
    InputBindings bindings = InputBindings::Parse(
        "deadzone 0.2\n"
        "axis Horizontal = keys A / D, pad leftx\n"
        "axis Mouse X = mouse x * 0.1\n"
        "button Fire1 = mouse left, padaxis righttrigger\n"
        "button Jump = key Space, pad a\n",
        "test");
    RawInput raw;
    VirtualInput in;
};

TEST_F(Bound, KeysAndStickMakeAClampedAxis) {
    raw.SetKey(SDL_SCANCODE_D, true);
    raw.ConnectPad(7, "pad");
    raw.SetPadAxis(7, SDL_CONTROLLER_AXIS_LEFTX, 0.6f);
    in.BeginFrame();
    bindings.Apply(raw, in);
    // The key alone gives 1 and the stick adds its own push to the same side, yet the axis must
    // not go beyond 1.
    EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 1.0f);
    raw.SetKey(SDL_SCANCODE_D, false);
    // Applied again within the same frame: the axis is worked out anew, not added to its earlier
    // value.
    bindings.Apply(raw, in);
    EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 0.5f);  // (0.6 - 0.2) / 0.8
    // Below the deadzone of 0.2, so the stick counts as centred.
    raw.SetPadAxis(7, SDL_CONTROLLER_AXIS_LEFTX, 0.15f);
    bindings.Apply(raw, in);
    EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 0.0f);
}

TEST_F(Bound, MouseDeltaIsScaledAndUnbounded) {
    raw.AddMouseDelta({250, 0});
    in.BeginFrame();
    bindings.Apply(raw, in);
    // 250 * 0.1 = 25: mouse motion is a distance, so the limit of 1 that holds for keys and sticks
    // must not apply.
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 25.0f);
}

TEST_F(Bound, AKeyTappedBetweenFramesStillPresses) {
    // Down and up both arrive before Apply, so the key is already released when it is read. The
    // press has to be remembered, or a quick tap would be lost.
    raw.SetKey(SDL_SCANCODE_SPACE, true);
    raw.SetKey(SDL_SCANCODE_SPACE, false);
    in.BeginFrame();
    bindings.Apply(raw, in);
    EXPECT_TRUE(in.GetButtonDown("Jump"));
    EXPECT_TRUE(in.GetButton("Jump"));
    // Forgets the tap, so the next Apply sees the key as up.
    raw.BeginFrame();
    in.BeginFrame();
    bindings.Apply(raw, in);
    EXPECT_FALSE(in.GetButton("Jump"));
}

TEST_F(Bound, TriggerPastHalfwayHoldsFire) {
    raw.ConnectPad(1, "pad");
    raw.SetPadAxis(1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.7f);
    Frame();
    EXPECT_TRUE(in.GetButton("Fire1"));
    raw.DisconnectPad(1);  // unplugging lets go
    Frame();
    EXPECT_FALSE(in.GetButton("Fire1"));
    // The release edge needs the frame before, in which the button was held; that is why the test
    // runs two full frames.
    EXPECT_TRUE(in.GetButtonUp("Fire1"));
}

TEST(InputBindingsFile, TheShippedDesktopBindingsParseAndCoverTheGamesNames) {
    // Built from the source folder set at compile time, so the test does not depend on the
    // directory it is started from.
    std::ifstream f(std::string(RAVOZI_SOURCE_DIR) + "/content/Input/Bindings.txt");
    ASSERT_TRUE(f) << "content/Input/Bindings.txt is missing";
    std::stringstream text;
    text << f.rdbuf();
    InputBindings b = InputBindings::Parse(text.str(), "content/Input/Bindings.txt");
    // Names that must be bound as buttons; an axis under one of these names fails as well.
    for (const char* name : {"Fire1", "Fire2", "Jump", "Crouch", "HammerTime", "Use", "NextPrimaryWeapon",
                             "PreviousPrimaryWeapon", "GrendaBuy", "Joystick Pause", "LeftAnalogButton", "Submit", "Cancel"}) {
        const InputBindings::Binding* found = b.Find(name);
        // Must stop the test here, because the next line follows the pointer.
        ASSERT_NE(found, nullptr) << name;
        EXPECT_FALSE(found->isAxis) << name;
    }
    for (const char* name : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse XFire", "Mouse YFire",
                             "Mouse ScrollWheel", "Fire1 Joystick Trigger", "Fire2 Joystick Trigger", "D-Pad Horizontal",
                             "Navigate Horizontal", "Navigate Vertical"}) {
        const InputBindings::Binding* found = b.Find(name);
        ASSERT_NE(found, nullptr) << name;
        EXPECT_TRUE(found->isAxis) << name;
    }
}

}  // namespace
}  // namespace rv
