/*
 * Drives a VirtualInput through scripted frames and checks what readers see in each one.
 * BeginFrame opens a frame and brings in the writes left waiting from the frame before; writes
 * made before CloseWindow show at once, and later ones wait for the next BeginFrame. The table
 * walks one button through that cycle, with manual holds and bound holds kept apart. The remaining
 * tests cover axes, copying the visible state into another input, long holds and names that were
 * never defined.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/input/VirtualInput.h"

namespace rv {
namespace {

// One step of a scenario: changes made in the frame's input window, changes made later in the
// frame, and what a reader sees afterwards in that frame.
struct Step {
    // Letters are applied from left to right, so "du" is a press followed by a release in the same
    // window. A letter Apply does not know is skipped without any failure.
    std::string inWindow;  // letters: d = SetButtonDown, u = SetButtonUp, r = ReleaseAll, B/b = bound down/up
    std::string late;      // the same letters, after the window closed
    bool held, down, up;   // GetButton, GetButtonDown, GetButtonUp read at the end of the frame
};

struct EdgeCase {
    const char* name;
    std::vector<Step> frames;
};

void Apply(VirtualInput& in, const std::string& ops) {
    for (char c : ops) {
        if (c == 'd') in.SetButtonDown("Fire1");
        if (c == 'u') in.SetButtonUp("Fire1");
        if (c == 'r') in.ReleaseAll();
        if (c == 'B') in.SetBoundButton("Fire1", true);
        if (c == 'b') in.SetBoundButton("Fire1", false);
    }
}

class VirtualInputEdges : public ::testing::TestWithParam<EdgeCase> {};

// One input lives through the whole row, so each frame starts from what the one before left
// behind. The reads come after the late writes on purpose: a late write that showed too early
// would fail here.
TEST_P(VirtualInputEdges, ReadsAsTheTableSays) {
    VirtualInput in;
    // Defined up front, so rows that read the button before any press deal with a known idle name.
    in.DefineButton("Fire1");
    const EdgeCase& c = GetParam();
    for (size_t f = 0; f < c.frames.size(); ++f) {
        const Step& s = c.frames[f];
        in.BeginFrame();
        Apply(in, s.inWindow);
        in.CloseWindow();
        Apply(in, s.late);
        EXPECT_EQ(in.GetButton("Fire1"), s.held) << c.name << " frame " << f;
        EXPECT_EQ(in.GetButtonDown("Fire1"), s.down) << c.name << " frame " << f;
        EXPECT_EQ(in.GetButtonUp("Fire1"), s.up) << c.name << " frame " << f;
    }
}

// In "late release after a click", frame 0 takes the press and reads held and down while the
// release waits. Frame 1 brings the release in and reads up, and frame 2 is idle. Tests are named
// by index because the row names contain spaces, which GoogleTest does not accept in a test name.
INSTANTIATE_TEST_SUITE_P(
    Table, VirtualInputEdges,
    ::testing::Values(
        EdgeCase{"press then hold then release",
                 {{"d", "", true, true, false}, {"", "", true, false, false}, {"u", "", false, false, true},
                  {"", "", false, false, false}}},
        EdgeCase{"press and release inside one frame still presses once",
                 {{"du", "", true, true, true}, {"", "", false, false, false}}},
        EdgeCase{"a second press while held makes no new edge",
                 {{"d", "", true, true, false}, {"d", "", true, false, false}}},
        EdgeCase{"release without a press makes no edge", {{"u", "", false, false, false}}},
        EdgeCase{"late press shows next frame, not this one",
                 {{"", "d", false, false, false}, {"", "", true, true, false}}},
        EdgeCase{"late release after a click holds exactly one frame",
                 {{"d", "u", true, true, false}, {"", "", false, false, true}, {"", "", false, false, false}}},
        EdgeCase{"release all lets go of manual holds",
                 {{"d", "", true, true, false}, {"r", "", false, false, true}}},
        EdgeCase{"late release all applies next frame",
                 {{"d", "r", true, true, false}, {"", "", false, false, true}}},
        EdgeCase{"binding and touch both hold: one letting go keeps it held",
                 {{"Bd", "", true, true, false}, {"b", "", true, false, false}, {"u", "", false, false, true}}},
        EdgeCase{"release all leaves a held key bound",
                 {{"B", "", true, true, false}, {"r", "", true, false, false}, {"b", "", false, false, true}}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Larger means larger in magnitude, with the sign kept: -0.75 wins over 0.25. The two sources are
// stored apart, so zeroing the set value uncovers the bound 0.25 again.
TEST(VirtualInput, AxisTakesTheLargerOfBoundAndSet) {
    VirtualInput in;
    in.BeginFrame();
    in.SetBoundAxis("Horizontal", 0.25f);
    in.SetAxis("Horizontal", -0.75f);
    EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), -0.75f);
    in.SetAxisZero("Horizontal");
    EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 0.25f);
}

TEST(VirtualInput, AnAxisSetAfterTheWindowShowsNextFrameLikeAButton) {
    // Every reader of one frame sees the same value, whoever in the frame set it.
    VirtualInput in;
    in.BeginFrame();
    in.SetAxis("Mouse X", 0.5f);
    in.CloseWindow();
    in.SetAxis("Mouse X", 2.0f);
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 0.5f);
    in.BeginFrame();
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 2.0f);
}

// The second frame leaves one button in each interesting state: Fire1 held with no edge, Jump just
// released and Use just pressed.
TEST(VirtualInput, ARestoredFrameReadsAsTheCapturedOne) {
    VirtualInput a;
    a.BeginFrame();
    a.SetButtonDown("Fire1");
    a.SetButtonDown("Jump");
    a.SetAxis("Horizontal", -0.5f);
    a.BeginFrame();
    a.SetButtonUp("Jump");
    a.SetButtonDown("Use");
    VirtualInput::Visible captured = a.CaptureVisible();
    // Another input that has seen different writes reads the same after the restore.
    VirtualInput b;
    b.BeginFrame();
    // Crouch is known to b alone, so the restore has to make it idle although the captured state
    // does not mention it.
    b.SetButtonDown("Crouch");
    b.SetAxis("Horizontal", 1.0f);
    b.DefineButton("Fire1");
    b.DefineButton("Jump");
    b.DefineButton("Use");
    b.RestoreVisible(captured);
    for (const char* name : {"Fire1", "Jump", "Use", "Crouch"}) {
        // ButtonExists is asked first so that Crouch, which a has never seen, counts as idle.
        EXPECT_EQ(b.GetButton(name), a.ButtonExists(name) && a.GetButton(name)) << name;
        EXPECT_EQ(b.GetButtonDown(name), a.ButtonExists(name) && a.GetButtonDown(name)) << name;
        EXPECT_EQ(b.GetButtonUp(name), a.ButtonExists(name) && a.GetButtonUp(name)) << name;
    }
    EXPECT_FLOAT_EQ(b.GetAxis("Horizontal"), -0.5f);
    EXPECT_EQ(b.CaptureVisible().buttons.size(), captured.buttons.size() + 1);  // Crouch stays known, idle
}

TEST(VirtualInput, StateSurvivesAcrossManyFrames) {
    // Held buttons are not tied to any scene: nothing but a release lets them go.
    VirtualInput in;
    in.BeginFrame();
    in.SetButtonDown("Jump");
    for (int i = 0; i < 100; ++i) in.BeginFrame();
    EXPECT_TRUE(in.GetButton("Jump"));
    EXPECT_FALSE(in.GetButtonDown("Jump"));
}

// Both button reads of the misspelt name share one warning, even though they go through different
// getters.
TEST(VirtualInput, UnknownNamesReadIdleAndWarnOnce) {
    VirtualInput in;
    LogCapture log;
    EXPECT_FALSE(in.GetButton("Fier1"));
    EXPECT_FALSE(in.GetButtonDown("Fier1"));
    EXPECT_EQ(in.GetAxis("Horizontel"), 0.0f);
    EXPECT_EQ(log.Count("\"Fier1\""), 1);
    EXPECT_EQ(log.Count("\"Horizontel\""), 1);
}

}  // namespace
}  // namespace rv
