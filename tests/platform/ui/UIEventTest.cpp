/*
 * Checks which element a pointer hits and which events follow from touch, mouse and touch
 * controls. The hit tests place elements, run UpdateLayout after each change and then ask
 * HandlerAt for a point. The event tests run whole frames, fed by scripted lines or by SDL events
 * queued beforehand, and compare the order of the entries that the logged buttons wrote. Pointer
 * positions are window pixels, which equal canvas units here because the canvas has scale 1.
 */
#include <SDL.h>
#include <algorithm>
#include <gtest/gtest.h>

#include "platform/input/TouchButton.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITestScene.h"

namespace rv {
namespace {

using Log = std::vector<std::string>;

TEST(UIHitTest, TopmostRaycastTargetWinsAndPanelsBlock) {
    UITestScene s;
    Button* below = s.LoggedButton("Below", 100, 100, 200, 100);
    Button* above = s.LoggedButton("Above", 150, 120, 200, 100);  // later sibling draws on top
    s.ui->UpdateLayout(s.world);
    // The buttons overlap from (150, 120) to (300, 200). The first point lies in that overlap, the
    // second in Below alone.
    EXPECT_EQ(s.ui->HandlerAt({160, 130}), above);
    EXPECT_EQ(s.ui->HandlerAt({110, 110}), below);
    EXPECT_EQ(s.ui->HandlerAt({50, 50}), nullptr);

    // A panel over both takes the pointer although it handles nothing itself.
    Image* cover = s.Panel("Cover", 0, 0, 400, 400);
    s.ui->UpdateLayout(s.world);
    EXPECT_EQ(s.ui->HandlerAt({160, 130}), nullptr);
    // ... unless it lets pointers through.
    cover->raycastTarget = false;
    s.ui->UpdateLayout(s.world);
    EXPECT_EQ(s.ui->HandlerAt({160, 130}), above);
    // Hidden elements are not hit.
    above->gameObject()->SetActive(false);
    s.ui->UpdateLayout(s.world);
    EXPECT_EQ(s.ui->HandlerAt({160, 130}), below);
}

TEST(UIHitTest, ChildTextHitsGoToTheButtonAbove) {
    UITestScene s;
    Button* b = s.LoggedButton("Play", 100, 100, 200, 80);
    Text* label = s.Element("Label", 0, 0, 200, 80, b->gameObject())->AddComponent<Text>();
    // The label covers the whole button and takes the hit but handles nothing, so the search goes
    // on to its parent. The Cover panel in the test above has no parent that handles pointers and
    // therefore yields null.
    label->raycastTarget = true;
    s.ui->UpdateLayout(s.world);
    EXPECT_EQ(s.ui->HandlerAt({150, 120}), b);
}

TEST(UIHitTest, RotatedAndScaledElementsHitWhereTheyAreDrawn) {
    UITestScene s;
    Button* b = s.LoggedButton("Tilted", 100, 100, 200, 20);
    auto* rt = b->gameObject()->GetComponent<RectTransform>();
    rt->pivot = {0.5f, 0.5f};
    // The position now refers to the centre instead of the top left corner: 100 + 200 / 2 = 200
    // and 100 + 20 / 2 = 110.
    rt->anchoredPosition = {200, 110};  // centre stays at (200, 110)
    b->transform().SetLocalEulerAngles({0, 0, 90});
    s.ui->UpdateLayout(s.world);
    // After the quarter turn the button covers x 190 to 210 and y 10 to 210, so y = 190 is inside,
    // although the flat button ended at 120.
    EXPECT_EQ(s.ui->HandlerAt({200, 190}), b);      // along the turned long side
    EXPECT_EQ(s.ui->HandlerAt({290, 110}), nullptr);  // where the unturned end was
    b->transform().SetLocalEulerAngles({0, 0, 0});
    b->transform().SetLocalScale({0.5f, 1, 1});
    s.ui->UpdateLayout(s.world);
    EXPECT_EQ(s.ui->HandlerAt({240, 110}), b);  // half as wide about its centre: 150..250
    EXPECT_EQ(s.ui->HandlerAt({260, 110}), nullptr);
}

TEST(UIHitTest, ContentScrolledOutOfTheViewIsNotHit) {
    UITestScene s;
    SceneObject* view = s.Element("View", 100, 100, 200, 200);
    view->AddComponent<Image>();
    ScrollView* scroll = view->AddComponent<ScrollView>();
    SceneObject* content = s.Element("Content", 0, 0, 200, 600, view);
    scroll->content = Ref<SceneObject>(content);
    Button* row = s.LoggedButton("Row5", 0, 450, 200, 50, content);
    s.ui->UpdateLayout(s.world);
    // The row starts at 100 + 450 = 550 in the window, while the view ends at 300.
    EXPECT_NE(s.ui->HandlerAt({150, 560}), row);  // below the view: clipped
    // Moves the row up to 550 - 400 = 150, which is inside the view.
    scroll->contentOffset = {0, 400};
    s.ui->UpdateLayout(s.world);
    s.ui->UpdateLayout(s.world);
    EXPECT_EQ(s.ui->HandlerAt({150, 160}), row);
    scroll->contentOffset = {0, 5000};  // clamped to the content's end
    s.ui->UpdateLayout(s.world);
    // The largest offset is the content's height less the view's: 600 - 200 = 400.
    EXPECT_FLOAT_EQ(scroll->contentOffset.y, 400.0f);
}

// A finger cannot hover, so the press itself brings the enter and the lift brings the exit, after
// up and click.
TEST(UIEvents, TouchTapSendsEnterDownUpClickThenExit) {
    UITestScene s;
    s.LoggedButton("Jump", 100, 100, 100, 100);
    s.Frame("0 touch 1 down 150 150");
    s.Frame("0 touch 1 up 150 150");
    EXPECT_EQ(s.log, (Log{"Jump enter", "Jump down", "Jump up", "Jump click", "Jump exit"}));
}

// Press and release arrive in the same frame, so each has to be handled in turn; looking at the
// state at the end of the frame would miss the tap.
TEST(UIEvents, TapInsideOneFrameStillClicksAndExits) {
    UITestScene s;
    s.LoggedButton("Jump", 100, 100, 100, 100);
    s.Frame("0 touch 1 down 150 150\n0 touch 1 up 150 150");
    EXPECT_EQ(s.log, (Log{"Jump enter", "Jump down", "Jump up", "Jump click", "Jump exit"}));
}

TEST(UIEvents, FingerSlidingOffExitsAndDoesNotClick) {
    UITestScene s;
    s.LoggedButton("Fire", 100, 100, 100, 100);
    s.Frame("0 touch 1 down 150 150");
    s.Frame("0 touch 1 move 400 400");
    s.Frame("0 touch 1 up 400 400");
    // The exit comes with the move. The up still goes to the button that got the down, although
    // the finger is elsewhere, but without a click.
    EXPECT_EQ(s.log, (Log{"Fire enter", "Fire down", "Fire exit", "Fire up"}));
}

TEST(UIEvents, TwoFingersOnTwoButtonsAreIndependent) {
    UITestScene s;
    s.LoggedButton("Left", 0, 0, 100, 100);
    s.LoggedButton("Right", 500, 0, 100, 100);
    s.Frame("0 touch 1 down 50 50\n0 touch 2 down 550 50");
    s.Frame("0 touch 2 up 550 50");
    // Each finger keeps its own press: lifting finger 2 completes the click on Right, while Left
    // stays pressed by finger 1 and logs nothing more.
    EXPECT_EQ(s.log, (Log{"Left enter", "Left down", "Right enter", "Right down", "Right up", "Right click", "Right exit"}));
}

// A left-button mouse event (motion, press or release) at window pixels x, y.
void QueueMouse(UITestScene& s, Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so the member that belongs to the type must be filled: motion for
    // moves, button for presses and releases.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    // The event waits in the queue until the next Frame runs the input phase.
    s.input->QueueEvent(e);
}

// The mouse is still over the button after the release, so the exit waits until it moves away,
// unlike with a finger.
TEST(UIEvents, MouseHoversUntilItLeaves) {
    UITestScene s;
    s.LoggedButton("Play", 100, 100, 100, 100);
    auto mouse = [&](Uint32 type, int x, int y) { QueueMouse(s, type, x, y); };
    mouse(SDL_MOUSEMOTION, 150, 150);
    s.Frame();
    mouse(SDL_MOUSEBUTTONDOWN, 150, 150);
    s.Frame();
    mouse(SDL_MOUSEBUTTONUP, 150, 150);
    s.Frame();
    EXPECT_EQ(s.log, (Log{"Play enter", "Play down", "Play up", "Play click"}));  // still hovering
    mouse(SDL_MOUSEMOTION, 10, 10);
    s.Frame();
    EXPECT_EQ(s.log.back(), "Play exit");
}

// A mouse that jumps onto a list item and clicks within one frame picks the item without scrolling
// the list by the jump; moving with the button held still drags.
TEST(UIEvents, TheMovesBeforeAClickAreNoDragButAHeldMoveIs) {
    UITestScene s;
    SceneObject* view = s.Element("View", 100, 100, 300, 200);
    view->AddComponent<Image>();
    ScrollView* scroll = view->AddComponent<ScrollView>();
    scroll->horizontal = true;
    scroll->vertical = false;
    SceneObject* content = s.Element("Content", 0, 0, 900, 200, view);
    scroll->content = Ref<SceneObject>(content);
    s.LoggedButton("Item", 0, 0, 150, 200, content);
    auto mouse = [&](Uint32 type, int x, int y) { QueueMouse(s, type, x, y); };
    // Puts the pointer outside the view in a frame of its own, so that the next move is a jump of
    // 750 pixels to the left.
    mouse(SDL_MOUSEMOTION, 900, 400);
    s.Frame();
    mouse(SDL_MOUSEMOTION, 150, 200);
    mouse(SDL_MOUSEBUTTONDOWN, 150, 200);
    mouse(SDL_MOUSEBUTTONUP, 150, 200);
    s.Frame();
    // One more frame before the check, so that a scroll applied a frame late would show too.
    s.Frame();
    EXPECT_FLOAT_EQ(scroll->contentOffset.x, 0.0f) << "the jump onto the item scrolled the list";
    EXPECT_NE(std::find(s.log.begin(), s.log.end(), "Item click"), s.log.end());

    mouse(SDL_MOUSEBUTTONDOWN, 300, 200);
    s.Frame();
    // The pointer drags the content 100 pixels to the left, which makes the offset grow.
    mouse(SDL_MOUSEMOTION, 200, 200);
    s.Frame();
    mouse(SDL_MOUSEBUTTONUP, 200, 200);
    s.Frame();
    s.Frame();
    EXPECT_GT(scroll->contentOffset.x, 0.0f) << "a move with the button held drags the list";
}

TEST(UIEvents, NonInteractableButtonsRaiseNothingButStillBlock) {
    UITestScene s;
    s.LoggedButton("Under", 100, 100, 100, 100);
    // It has the same rectangle as Under and is created later, so it lies on top. The tap stops
    // there and the log stays empty for both.
    Button* b = s.LoggedButton("Locked", 100, 100, 100, 100);
    b->interactable = false;
    s.Frame("0 touch 1 down 150 150\n0 touch 1 up 150 150");
    EXPECT_TRUE(s.log.empty());
}

TEST(UIEvents, PressStateTintsTheButtonsImage) {
    UITestScene s;
    Button* b = s.LoggedButton("Tinted", 100, 100, 100, 100);
    auto* image = b->gameObject()->GetComponent<Image>();
    s.Frame("0 touch 1 down 150 150");
    s.ui->UpdateLayout(s.world);
    EXPECT_EQ(image->tint(), b->pressedColor);
    b->interactable = false;
    // No frame runs after interactable changes, so UpdateLayout itself has to refresh the tint.
    // The finger is still down: disabled wins over pressed.
    s.ui->UpdateLayout(s.world);
    EXPECT_EQ(image->tint(), b->disabledColor);
}

// The touch controls press virtual buttons; a click on a button that presses one shows in the
// same frame's rules.
TEST(TouchControls, TouchButtonHoldsTheVirtualButtonAndExitReleasesIt) {
    UITestScene s;
    SceneObject* fire = s.Element("PrimaryFireButton", 100, 100, 100, 100);
    fire->AddComponent<Image>();
    fire->AddComponent<TouchButton>()->buttonName = "Fire1";
    SceneObject* speed = s.Element("AddSpeedButton", 400, 100, 100, 100);
    speed->AddComponent<Image>();
    auto* speedButton = speed->AddComponent<TouchButton>();
    speedButton->buttonName = "Fire2";
    // Fire1 keeps the default and is let go when its finger slides off; Fire2 has to stay held in
    // the same situation.
    speedButton->releaseOnExit = false;
    VirtualInput& in = s.input->input();

    s.Frame("0 touch 1 down 150 150\n0 touch 2 down 450 150");
    EXPECT_TRUE(in.GetButtonDown("Fire1"));  // same frame as the touch
    EXPECT_TRUE(in.GetButton("Fire2"));
    s.Frame("0 touch 1 move 700 700\n0 touch 2 move 700 600");
    EXPECT_TRUE(in.GetButtonUp("Fire1"));
    EXPECT_TRUE(in.GetButton("Fire2"));  // sliding off keeps it held
    s.Frame("0 touch 2 up 700 600");
    EXPECT_TRUE(in.GetButton("Fire2"));  // lifted elsewhere: no click, still held
    // Neither sliding off nor lifting the finger has freed Fire2, so the script lets go of
    // everything.
    s.Frame("0 releaseall");
    EXPECT_FALSE(in.GetButton("Fire2"));
}

TEST(TouchControls, HeldButtonSurvivesASceneChange) {
    UITestScene s;
    s.Frame("0 press Fire1");
    // Held buttons live in the input system, which belongs to the world and not to the scene, so
    // they outlast the scene's objects.
    s.world.DestroyScene();
    s.Frame();
    EXPECT_TRUE(s.input->input().GetButton("Fire1"));
}

}  // namespace
}  // namespace rv
