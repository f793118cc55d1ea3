/*
 * Drives keyboard navigation over a 3x3 grid of buttons: moving the selection, repeating while a
 * key is held, submit, cancel, set targets and a text field that keeps the keys for itself. The
 * fixture binds the keys and places the buttons; a test then plays key lines through Frame and
 * reads the selection, the log or its listeners. A key stays down until an up line is played, so
 * separate moves need a release in between.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITestScene.h"

namespace rv {
namespace {

// A 3x3 grid of buttons named by row and column ("B11" is the middle).
class Grid : public ::testing::Test {
protected:
    Grid() {
        s.input->SetBindings(InputBindings::Parse(
            "axis Navigate Horizontal = keys Left / Right\naxis Navigate Vertical = keys Down / Up\n"
            "button Submit = key Return\nbutton Cancel = key Escape\n",
            "nav"));
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                buttons[r][c] = s.LoggedButton("B" + std::to_string(r) + std::to_string(c), 100.0f + c * 200.0f,
                                               100.0f + r * 150.0f, 150, 100);
        // Runs a frame without input, so that the buttons have their places, 200 apart in x and
        // 150 in y, before a test navigates.
        s.Frame();
    }
    std::string Selected() const {
        SceneObject* o = s.events->currentSelectedGameObject();
        return o ? o->name() : "none";
    }
    UITestScene s;
    Button* buttons[3][3] = {};
};

TEST_F(Grid, ArrowsMoveTheSelectionToTheNeighbour) {
    s.events->SetSelectedGameObject(buttons[1][1]->gameObject());
    struct Move {
        const char* key;
        const char* expected;
    };
    // The second Right starts at the last column and stays on B12: the selection does not wrap
    // round.
    for (Move m : {Move{"Right", "B12"}, Move{"Right", "B12"}, Move{"Up", "B02"}, Move{"Left", "B01"},
                   Move{"Down", "B11"}, Move{"Down", "B21"}, Move{"Left", "B20"}}) {
        s.Frame(std::string("0 key down ") + m.key);
        s.Frame(std::string("0 key up ") + m.key);
        EXPECT_EQ(Selected(), m.expected) << "after " << m.key;
    }
}

TEST_F(Grid, FirstMoveWithoutSelectionPicksTheFirstSelectable) {
    s.Frame("0 key down Right");
    // The first press just picks a start and does not also step to the right, which would give
    // B01.
    EXPECT_EQ(Selected(), "B00");
}

TEST_F(Grid, HeldDirectionRepeatsAfterTheDelay) {
    s.events->SetSelectedGameObject(buttons[0][0]->gameObject());
    s.Frame("0 key down Right");
    EXPECT_EQ(Selected(), "B01");
    for (int i = 0; i < 20; ++i) s.Frame();  // 0.33 s: below the 0.5 s delay
    EXPECT_EQ(Selected(), "B01");
    // Together that is 35 frames after the press, about 0.58 s and past the delay. B02 is in the
    // last column, so further repeats could not move on.
    for (int i = 0; i < 15; ++i) s.Frame();
    EXPECT_EQ(Selected(), "B02");
}

TEST_F(Grid, SubmitClicksTheSelectionAndCancelIsAnnounced) {
    int cancels = 0;
    s.events->onCancel.AddListener([&] { ++cancels; });
    s.events->SetSelectedGameObject(buttons[2][2]->gameObject());
    s.Frame("0 key down Return");
    s.Frame("0 key up Return\n0 key down Escape");
    // Submitting by key logs the click alone, without the enter, down and up that a pointer
    // causes.
    EXPECT_EQ(s.log, (std::vector<std::string>{"B22 click"}));
    EXPECT_EQ(cancels, 1);
}

TEST_F(Grid, NavigationSkipsHiddenAndLockedButtons) {
    buttons[1][2]->interactable = false;
    buttons[1][1]->gameObject()->SetActive(false);
    s.events->SetSelectedGameObject(buttons[1][0]->gameObject());
    // B01 and B21 are equally far from B10, 200 to the right and 150 up or down, so either is
    // accepted.
    s.Frame("0 key down Right");
    // Neither the hidden middle nor the locked right one: the nearest one off to the side.
    EXPECT_TRUE(Selected() == "B01" || Selected() == "B21") << Selected();
}

TEST_F(Grid, ASetTargetWinsOverTheNearestAndAHiddenOneLeavesItToTheNearest) {
    // B20 lies to the left of B11, where a search to the right would not find it, so arriving
    // there proves that the set target was used.
    buttons[1][1]->selectOnRight = Ref<SceneObject>(buttons[2][0]->gameObject());
    s.events->SetSelectedGameObject(buttons[1][1]->gameObject());
    s.Frame("0 key down Right");
    s.Frame("0 key up Right");
    EXPECT_EQ(Selected(), "B20");
    buttons[2][0]->gameObject()->SetActive(false);
    s.events->SetSelectedGameObject(buttons[1][1]->gameObject());
    s.Frame("0 key down Right");
    EXPECT_EQ(Selected(), "B12");
}

TEST_F(Grid, SelectedInputFieldTakesKeysInsteadOfNavigation) {
    SceneObject* o = s.Element("Name", 100, 600, 300, 60);
    o->AddComponent<Image>();
    auto* field = o->AddComponent<InputField>();
    field->characterLimit = 4;
    s.Element("Shown", 0, 0, 300, 60, o)->AddComponent<Text>();
    std::vector<std::string> submitted;
    field->onSubmit.AddListener([&](const std::string& t) { submitted.push_back(t); });
    s.Frame();
    s.events->SetSelectedGameObject(o);
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "Zoë");
    s.input->QueueEvent(e);
    s.Frame("0 key down Right");
    EXPECT_EQ(Selected(), "Name");
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "xyz");
    s.input->QueueEvent(e);
    s.Frame();
    // Of the second text just the x fits, since the limit counts characters and ë is one of them.
    EXPECT_EQ(field->text, "Zoëx");  // four characters, five bytes
    s.Frame("0 key down Backspace");
    EXPECT_EQ(field->text, "Zoë");
    // Backspace is still down from the frame before and must be released before it can be pressed
    // again. This press removes ë with both of its bytes, so Return submits Zo.
    s.Frame("0 key up Backspace\n0 key down Backspace\n0 key up Backspace\n0 key down Return");
    EXPECT_EQ(submitted, (std::vector<std::string>{"Zo"}));
    EXPECT_EQ(o->GetComponentInChildren<Text>()->text, "Zo");
}

}  // namespace
}  // namespace rv
