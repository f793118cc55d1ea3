// Opening a menu screen: the real-time wait whatever the time scale does meanwhile, at once while
// the game stands still, the follow-up action, and the back button chosen from the panel's name.
#include "flow/InterfaceScript.h"

#include <gtest/gtest.h>

#include "app/GameStatics.h"
#include "core/Data.h"
#include "core/Scripts.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/EventSystem.h"
#include "support/FrameRunner.h"
#include "ui/XTweenAlpha.h"

namespace rv::test {
namespace {

// Builds a small world by hand, with an interface canvas, a hidden ShopPanel holding its back
// button, and an event system, and calls InterfaceScript directly on it. The panel tests call
// GoToMenuPanel and then advance real seconds, or set the time scale to zero so that the panel
// opens inside the call and no frames are needed. A derived fixture adds two fade objects with
// known tween times and checks when Fade shows and hides them. The game's statics are shared by
// all tests, so they are reset both before and after each one.
class InterfaceScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameStatics::ResetToDefaults();
        // The boot object must exist before InterfaceScript is added, because an interface created
        // without it deactivates itself and its canvas.
        SceneObject* boot = world.CreateObject("StartUp");
        world.MarkPersistent(boot);
        canvas = world.CreateObject("Interface");
        ui = canvas->AddComponent<InterfaceScript>();
        shop = world.CreateObject("ShopPanel", canvas);
        shop->SetActive(false);
        // The name matters: the back button is looked up from the panel's name, ShopPanel leading
        // to ShopBackButton.
        back = world.CreateObject("ShopBackButton", shop);
        events = world.CreateObject("EventSystem")->AddComponent<EventSystem>();
    }
    void TearDown() override {
        GameStatics::ResetToDefaults();
    }
    World world{5};
    SceneObject* canvas = nullptr;
    InterfaceScript* ui = nullptr;
    SceneObject* shop = nullptr;
    SceneObject* back = nullptr;
    EventSystem* events = nullptr;
};

struct WaitCase {
    const char* name;
    float timeScale;
    float timeScaleDuringWait;  // set after the first frame, as a pause or slow motion would
    double closedAfter;         // real seconds at which it is still closed (0: opens at once)
};

class MenuPanelWait : public InterfaceScriptTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(MenuPanelWait, OpensAfterOnePointFiveRealSeconds) {
    const WaitCase& c = GetParam();
    world.time().SetTimeScale(c.timeScale);
    int actions = 0;
    ui->GoToMenuPanel(shop, [&] { ++actions; });
    // With the time scale at zero no frame is run at all, so the panel must open and the action
    // must run within the call itself.
    if (c.closedAfter == 0.0) {
        EXPECT_TRUE(shop->activeSelf());
        EXPECT_EQ(actions, 1);
        return;
    }
    // One frame passes at the starting scale, so that the change of scale falls inside a wait that
    // is already running.
    RunFrames(world, 1);
    world.time().SetTimeScale(c.timeScaleDuringWait);
    // That frame plus 1.4 s stays short of 1.5 s, and the 0.1 s run further down carries the total
    // past it.
    RunSeconds(world, c.closedAfter);
    EXPECT_FALSE(shop->activeSelf());
    EXPECT_EQ(actions, 0);
    RunSeconds(world, 0.1);
    EXPECT_TRUE(shop->activeSelf());
    EXPECT_EQ(actions, 1);
    // Three more seconds would show an action that is run a second time.
    RunSeconds(world, 3.0);
    EXPECT_EQ(actions, 1);
}

// A wait counted in game time would fail here: at scale 0.1 it would need 15 real seconds, and at
// scale 0 after the first frame it would not end.
INSTANTIATE_TEST_SUITE_P(InterfaceScript, MenuPanelWait,
                         ::testing::Values(WaitCase{"NormalSpeed", 1.0f, 1.0f, 1.4},
                                           WaitCase{"SlowMotion", 0.1f, 0.1f, 1.4},
                                           WaitCase{"PausedDuringTheWait", 1.0f, 0.0f, 1.4},
                                           WaitCase{"SpedUpDuringTheWait", 0.1f, 1.0f, 1.4},
                                           WaitCase{"StandingStill", 0.0f, 0.0f, 0.0}),
                         [](const ::testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });

TEST_F(InterfaceScriptTest, SelectsTheBackButtonOnlyWithAController) {
    // Standing still makes each call finish at once. The second call finds the panel already open
    // and must still select the button.
    world.time().SetTimeScale(0.0f);
    ui->GoToMenuPanel(shop, nullptr);
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
    Data::controllerUseDetected = true;
    ui->GoToMenuPanel(shop, nullptr);
    EXPECT_EQ(events->currentSelectedGameObject(), back);
}

TEST_F(InterfaceScriptTest, PanelNameWithoutPanelOpensAndWarns) {
    // The controller is on, so an empty selection at the end can only come from the panel's name
    // and not from a missing controller.
    Data::controllerUseDetected = true;
    world.time().SetTimeScale(0.0f);
    SceneObject* odd = world.CreateObject("Shop", canvas);
    odd->SetActive(false);
    LogCapture log;
    ui->GoToMenuPanel(odd, nullptr);
    EXPECT_TRUE(odd->activeSelf());
    EXPECT_TRUE(log.Contains("has no \"Panel\" in its name"));
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

TEST_F(InterfaceScriptTest, PanelGoneBeforeTheWaitEndsIsReported) {
    ui->GoToMenuPanel(shop, nullptr);
    // The panel goes while the wait is still pending. The 2 s run below pass the 1.5 s mark, where
    // the interface must report the lost panel instead of touching it.
    world.DestroyImmediate(shop);
    LogCapture log;
    RunSeconds(world, 2.0);
    EXPECT_TRUE(log.Contains("[InterfaceScript] OpenMenuPanel: the panel to open is gone."));
}

class InterfaceFadeTest : public InterfaceScriptTest {
protected:
    void SetUp() override {
        // The base fixture creates the canvas that the fade panel is attached to, so it has to run
        // first.
        InterfaceScriptTest::SetUp();
        SceneObject* panel = world.CreateObject("FadePanel", canvas);
        fadeIn = FadeChild(panel, "FadeInGame", 0.5f);
        fadeOut = FadeChild(panel, "FadeOutGame", 1.0f);
        RunFrames(world, 1);  // the interface's own start (the menu and its fade-in) is behind us
    }
    // Creates one hidden fade. Its tween duration is also the time Fade keeps the object shown,
    // which is why each test can work out the end from the seconds passed here.
    SceneObject* FadeChild(SceneObject* panel, const char* name, float seconds) {
        SceneObject* fade = world.CreateObject(name, panel);
        fade->AddComponent<XTweenAlpha>()->duration = seconds;
        fade->SetActive(false);
        return fade;
    }
    SceneObject* fadeIn = nullptr;
    SceneObject* fadeOut = nullptr;
};

// FadeInGame lasts 0.5 s, so it is still shown at 0.4 s and hidden by 0.6 s.
TEST_F(InterfaceFadeTest, ShowsTheNamedFadeForItsTweenTime) {
    ui->Fade("FadeInGame");
    EXPECT_TRUE(fadeIn->activeSelf());
    EXPECT_FALSE(fadeOut->activeSelf());
    RunSeconds(world, 0.4);
    EXPECT_TRUE(fadeIn->activeSelf());
    RunSeconds(world, 0.2);
    EXPECT_FALSE(fadeIn->activeSelf());
}

// The first fade would end at 0.5 s. The second starts at 0.3 s and lasts 1.0 s, so it must still
// show at 0.7 s and be gone by 1.4 s.
TEST_F(InterfaceFadeTest, AnEarlierFadesEndDoesNotCutANewerOne) {
    ui->Fade("FadeInGame");
    RunSeconds(world, 0.3);
    ui->Fade("FadeOutGame");
    EXPECT_FALSE(fadeIn->activeSelf());
    RunSeconds(world, 0.4);  // past the first fade's end
    EXPECT_TRUE(fadeOut->activeSelf());
    RunSeconds(world, 0.7);
    EXPECT_FALSE(fadeOut->activeSelf());
}

// The running fade is hidden even though the requested one does not exist, so clearing the panel
// does not depend on finding the new name.
TEST_F(InterfaceFadeTest, UnknownFadeLeavesThePanelEmpty) {
    ui->Fade("FadeInGame");
    LogCapture log;
    ui->Fade("FadeSideways");
    EXPECT_TRUE(log.Contains("[InterfaceScript] Fade received: FadeSideways"));
    EXPECT_TRUE(log.Contains("Fade FadeObject not found!"));
    EXPECT_FALSE(fadeIn->activeSelf());
    EXPECT_FALSE(fadeOut->activeSelf());
}

}  // namespace
}  // namespace rv::test
