// The touch buttons: which virtual button each presses on the touch and the desktop build, when it
// is let go (finger sliding off, lifting, a click press lasting one frame), the shipped layout under
// real touches, and the rules that let go of everything (results, a hidden HUD, the scene going).
#include <gtest/gtest.h>

#include "flow/InterfaceScript.h"
#include "platform/input/InputScript.h"
#include "platform/input/VirtualJoystick.h"
#include "platform/scene/Template.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "flow/InterfaceButtonsTestWorld.h"
#include "platform/core/BuildPaths.h"

namespace rv::test {
namespace {

struct TouchCase {
    const char* name;
    bool mobile;
    const char* button;
    const char* virtualButton;
    bool heldAfterDown;       // pointer down
    bool heldAfterExit;       // then the finger slides off
    bool heldAfterClick;      // pointer down, then a click (the finger lifted over it)
    bool heldFrameAfterClick;
};

class TouchButtonTable : public ::testing::TestWithParam<TouchCase> {};

TEST_P(TouchButtonTable, PressesAndReleases) {
    const TouchCase& c = GetParam();
    InterfaceButtonsWorld w(c.mobile);
    Log::SetEnabled(false);
    rv::Button* button = w.Button(w.mobileButtons, c.button);
    RunFrames(w.world, 1);  // the interface wires what it finds
    const PointerEventData e;

    button->OnPointerDown(e);
    RunFrames(w.world, 1);
    EXPECT_EQ(w.Held(c.virtualButton), c.heldAfterDown) << "after pointer down";
    button->OnPointerExit(e);
    RunFrames(w.world, 1);
    EXPECT_EQ(w.Held(c.virtualButton), c.heldAfterExit) << "after pointer exit";

    w.virtualInput().ReleaseAll();
    RunFrames(w.world, 1);
    button->OnPointerDown(e);
    RunFrames(w.world, 1);
    button->OnPointerClick(e);
    RunFrames(w.world, 1);
    EXPECT_EQ(w.Held(c.virtualButton), c.heldAfterClick) << "in the frame of the click";
    RunFrames(w.world, 1);
    EXPECT_EQ(w.Held(c.virtualButton), c.heldFrameAfterClick) << "one frame after the click";
}

// Name, mobile, button, virtual button, held after: down, exit, click, the frame after the click.
INSTANTIATE_TEST_SUITE_P(
    InterfaceScript, TouchButtonTable,
    ::testing::Values(
        TouchCase{"TouchPrimaryFire", true, "PrimaryFireButton", "Fire1", true, false, false, false},
        TouchCase{"TouchWeaponIcon", true, "Weapon", "Fire1", true, false, false, false},
        TouchCase{"TouchSecondaryFire", true, "SecondaryFireButton", "Fire2", true, false, false, false},
        TouchCase{"TouchExplosiveIcon", true, "Explosive", "Fire2", true, false, false, false},
        // Sliding off the boost keeps it on; only the click lets go.
        TouchCase{"TouchAddSpeed", true, "AddSpeedButton", "Fire2", true, true, false, false},
        TouchCase{"TouchJump", true, "JumpButton", "Jump", true, false, false, false},
        TouchCase{"TouchDrift", true, "DriftButton", "Jump", true, false, false, false},
        TouchCase{"TouchCrouch", true, "CrouchButton", "Crouch", true, false, false, false},
        TouchCase{"TouchHammerTime", true, "HammerTimeButton", "HammerTime", true, false, false, false},
        // A click does not let go of the grenade purchase; the finger leaving does.
        TouchCase{"TouchGrendaBuy", true, "GrendaBuyButton", "GrendaBuy", true, false, true, true},
        TouchCase{"TouchVehicleEnter", true, "VehicleEnter", "Use", false, false, true, false},
        TouchCase{"TouchVehicleExit", true, "VehicleExit", "Use", false, false, true, false},
        TouchCase{"TouchCycleWeapon", true, "CycleWeaponButton", "NextPrimaryWeapon", false, false, true, false},
        // The desktop takes clicks only; a click press still lasts exactly one frame.
        TouchCase{"DesktopPrimaryFire", false, "PrimaryFireButton", "Fire1", false, false, false, false},
        TouchCase{"DesktopAddSpeed", false, "AddSpeedButton", "Fire2", false, false, false, false},
        TouchCase{"DesktopJump", false, "JumpButton", "Jump", false, false, false, false},
        TouchCase{"DesktopGrendaBuy", false, "GrendaBuyButton", "GrendaBuy", false, false, false, false},
        TouchCase{"DesktopVehicleEnter", false, "VehicleEnter", "Use", false, false, true, false},
        TouchCase{"DesktopVehicleExit", false, "VehicleExit", "Use", false, false, true, false},
        TouchCase{"DesktopCycleWeapon", false, "CycleWeaponButton", "NextPrimaryWeapon", false, false, true, false}),
    [](const ::testing::TestParamInfo<TouchCase>& info) { return std::string(info.param.name); });

TEST(InterfaceScriptTouch, ClickPressReadsAsPressedForExactlyOneFrame) {
    InterfaceButtonsWorld w(false);
    rv::Button* cycle = w.Button(w.mobileButtons, "CycleWeaponButton");
    RunFrames(w.world, 1);
    cycle->Click();
    RunFrames(w.world, 1);
    EXPECT_TRUE(w.virtualInput().GetButtonDown("NextPrimaryWeapon"));
    RunFrames(w.world, 1);
    EXPECT_TRUE(w.virtualInput().GetButtonUp("NextPrimaryWeapon"));
    EXPECT_FALSE(w.virtualInput().GetButton("NextPrimaryWeapon"));
    RunFrames(w.world, 5);
    EXPECT_FALSE(w.virtualInput().GetButton("NextPrimaryWeapon"));
}

TEST(InterfaceScriptTouch, DesktopWiresHudButtonsThatAppearDuringPlay) {
    InterfaceButtonsWorld w(false);
    rv::Button* enter = w.Button(w.hud, "VehicleEnter");
    enter->gameObject()->SetActive(false);
    RunFrames(w.world, 2);  // play: the HUD is up
    enter->gameObject()->SetActive(true);
    RunFrames(w.world, 1);
    enter->Click();
    RunFrames(w.world, 1);
    EXPECT_TRUE(w.Held("Use"));
    // Wired once: one click listener, however many frames pass.
    RunFrames(w.world, 3);
    EXPECT_EQ(enter->onClick.listenerCount(), 1u);
}

TEST(InterfaceScriptTouch, ShippedLayoutUnderRealTouches) {
    InterfaceButtonsWorld w(true);
    Resources resources{{std::string(RAVOZI_SOURCE_DIR) + "/content", std::string(RAVOZI_GENERATED_DIR)}};
    w.world.SetResources(&resources);
    UISystem* ui = w.world.AddSystem<UISystem>();
    ui->SetScreenSize({1280, 720});
    w.canvas->AddComponent<Canvas>();
    w.canvas->AddComponent<RectTransform>()->Stretch();
    w.hud->AddComponent<RectTransform>()->Stretch();
    w.world.DestroyImmediate(w.mobileButtons);
    SceneObject* touch = resources.LoadTemplate("UI/MobileButtons")->Instantiate(w.world, w.hud);
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(touch->name(), "mobileButtons");
    for (const char* name : {"JumpButton", "CrouchButton", "HammerTimeButton", "CycleWeaponButton", "PrimaryFireButton",
                             "SecondaryFireButton", "DriftButton", "AddSpeedButton"})
        EXPECT_NE(touch->transform().Find(name), nullptr) << name;
    SceneObject* left = touch->transform().Find("joystickLeft")->gameObject();
    SceneObject* right = touch->transform().Find("joystickRight")->gameObject();
    EXPECT_EQ(left->GetComponent<VirtualJoystick>()->horizontalAxis, "Horizontal");
    EXPECT_EQ(right->GetComponent<VirtualJoystick>()->horizontalAxis, "Mouse XFire");
    RunFrames(w.world, 2);

    auto centreOf = [&](const char* name) {
        return touch->transform().Find(name)->gameObject()->GetComponent<RectTransform>()->WindowCenter();
    };
    auto play = [&](const std::string& line) {
        w.input->SetScript(InputScript::Parse(line, "test script"));
        RunFrames(w.world, 1);
    };
    const Vector2 jump = centreOf("JumpButton");
    play(Str("0 touch 1 down ", jump.x, " ", jump.y));
    EXPECT_TRUE(w.Held("Jump"));
    play(Str("0 touch 1 up ", jump.x, " ", jump.y));
    EXPECT_FALSE(w.Held("Jump"));

    // The stick moves the hero while the finger drags, and lets go with it.
    const Vector2 stick = centreOf("joystickLeft");
    play(Str("0 touch 2 down ", stick.x, " ", stick.y));
    play(Str("0 touch 2 move ", stick.x + 80.0f, " ", stick.y));
    EXPECT_GT(w.virtualInput().GetAxis("Horizontal"), 0.5f);
    play(Str("0 touch 2 up ", stick.x + 80.0f, " ", stick.y));
    EXPECT_EQ(w.virtualInput().GetAxis("Horizontal"), 0.0f);
}

// --- letting go of everything ----------------------------------------------------------------

TEST(InterfaceScriptTouch, HidingTheHudLetsGoOfHeldButtons) {
    InterfaceButtonsWorld w(true);
    rv::Button* boost = w.Button(w.mobileButtons, "AddSpeedButton");
    rv::Button* grenades = w.Button(w.mobileButtons, "GrendaBuyButton");
    RunFrames(w.world, 1);
    const PointerEventData e;
    boost->OnPointerDown(e);
    boost->OnPointerExit(e);  // slid off: stays held
    grenades->OnPointerDown(e);
    RunFrames(w.world, 1);
    ASSERT_TRUE(w.Held("Fire2"));
    ASSERT_TRUE(w.Held("GrendaBuy"));
    w.hud->SetActive(false);  // a pause, an end panel or a cinematic
    RunFrames(w.world, 2);
    EXPECT_FALSE(w.Held("Fire2"));
    EXPECT_FALSE(w.Held("GrendaBuy"));
}

TEST(InterfaceScriptTouch, HidingTheHudLeavesHoldsItDidNotMake) {
    InterfaceButtonsWorld w(true);
    rv::Button* jump = w.Button(w.mobileButtons, "JumpButton");
    RunFrames(w.world, 1);
    jump->OnPointerDown(PointerEventData{});
    w.virtualInput().SetButtonDown("Fire1");  // the autoplayer or a script keeps firing
    RunFrames(w.world, 1);
    w.hud->SetActive(false);  // a cinematic shot
    RunFrames(w.world, 2);
    EXPECT_FALSE(w.Held("Jump"));
    EXPECT_TRUE(w.Held("Fire1"));
}

TEST(InterfaceScriptTouch, TheInterfaceGoingLetsGoOfHeldButtons) {
    InterfaceButtonsWorld w(true);
    rv::Button* jump = w.Button(w.mobileButtons, "JumpButton");
    RunFrames(w.world, 1);
    jump->OnPointerDown(PointerEventData{});
    RunFrames(w.world, 1);
    ASSERT_TRUE(w.Held("Jump"));
    w.world.Destroy(w.canvas);  // as the scene's teardown does
    RunFrames(w.world, 2);
    EXPECT_FALSE(w.Held("Jump"));
}

TEST(InterfaceScriptTouch, ResultsLetGoOfTouchHoldsButNotOfKeys) {
    InterfaceButtonsWorld w(true);
    RunFrames(w.world, 1);
    VirtualInput& in = w.virtualInput();
    for (const char* name : {"Fire1", "Fire2", "Jump", "Crouch", "HammerTime", "GrendaBuy", "Use", "NextPrimaryWeapon"})
        in.SetButtonDown(name);
    in.DefineButton("Submit");
    RunFrames(w.world, 1);
    w.input->input().SetBoundButton("Submit", true);  // a key the player holds is not ours to release
    w.ui->ResetDynamicallySetButtons();
    RunFrames(w.world, 1);
    for (const char* name : {"Fire1", "Fire2", "Jump", "Crouch", "HammerTime", "GrendaBuy", "Use", "NextPrimaryWeapon"})
        EXPECT_FALSE(w.Held(name)) << name;
}

TEST(InterfaceScriptTouch, ControllerSelectionFallsBackToAButton) {
    InterfaceButtonsWorld w(false);
    Data::controllerUseDetected = true;
    w.hud->SetActive(false);
    w.pause->SetActive(true);
    RunFrames(w.world, 1);
    SceneObject* selected = w.events->currentSelectedGameObject();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->name(), "PauseResumeButton");
    EXPECT_EQ(w.ui->selectedGUIObject.get(), selected);
    // A selection that disappears is replaced by one that can be pressed.
    w.pause->SetActive(false);
    w.confirmation->SetActive(true);
    RunFrames(w.world, 1);
    ASSERT_NE(w.events->currentSelectedGameObject(), nullptr);
    EXPECT_EQ(w.events->currentSelectedGameObject()->name(), "ConfirmationNoButton");
}

TEST(InterfaceScriptTouch, DesktopPlayLeavesTheSelectionToThePad) {
    InterfaceButtonsWorld w(false);
    Data::controllerUseDetected = true;
    w.pause->SetActive(true);  // the HUD is up as well: this is play
    RunFrames(w.world, 2);
    EXPECT_EQ(w.events->currentSelectedGameObject(), nullptr);
}

}  // namespace
}  // namespace rv::test
