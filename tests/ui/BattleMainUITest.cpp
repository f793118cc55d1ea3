// The battle screen: pause and resume (back at the normal physics step after slow motion), the
// quit confirmation, the medical kit, the end panel filled from the battle, and the HUD texts.
#include "ui/BattleMainUI.h"

#include "app/GameStatics.h"
#include "missions/MissionLinks.h"
#include "platform/input/InputSystem.h"
#include "ui/GamePanel1.h"
#include "ui/MenuPanelsFixture.h"
#include "support/MenuFakes.h"
#include "support/ScopedPart.h"

namespace rv::test {
namespace {

// Pure text rules that need no world. A count below zero is shown as 0, so -1 of 6 reads "0/6".
TEST(GamePanel1Rules, Texts) {
    EXPECT_EQ(GamePanel1::EnemiesLeftText(12, 16), "12/16");
    EXPECT_EQ(GamePanel1::EnemiesLeftText(-1, 6), "0/6");
    EXPECT_EQ(GamePanel1::CardHeader(7), "MISSION 7");
    EXPECT_STREQ(GamePanel1::MusicName(true), "ZombieMusic");
    EXPECT_STREQ(GamePanel1::MusicName(false), "BattleMusic");
}

class BattleMainUITest : public MenuPanelsTest {
protected:
    // The base fixture goes first because it prepares the world and resources used here. Input and
    // its bindings are in place before the interface is instantiated, and one frame then runs so
    // that tests meet a started screen.
    void SetUp() override {
        MenuPanelsTest::SetUp();
        input = world.AddSystem<InputSystem>();
        input->LoadBindings(resources);
        root = resources.LoadTemplate("UI/BattleInterface")->Instantiate(world);
        screen = root->GetComponent<BattleMainUI>();
        ASSERT_NE(screen, nullptr);
        Frames(1);
    }
    // Undoes the setup in reverse: the game's globals first, the base fixture last.
    void TearDown() override {
        GameStatics::ResetToDefaults();
        MenuPanelsTest::TearDown();
    }
    InputSystem* input = nullptr;
    SceneObject* root = nullptr;
    BattleMainUI* screen = nullptr;
};

TEST_F(BattleMainUITest, StartsWithTheHudAndEveryPanelLinked) {
    // The screen registers itself on loading; here and through MissionLinks below, other code must
    // reach this same instance.
    EXPECT_EQ(Scripts::battleMainUI.get(), screen);
    for (const Ref<SceneObject>* panel : {&screen->gamePanel, &screen->fadePanel, &screen->pausePanel,
                                          &screen->confirmationPanel, &screen->finishPanel, &screen->eventSystem})
        EXPECT_TRUE(panel->alive());
    EXPECT_TRUE(screen->gamePanel->activeSelf());
    EXPECT_FALSE(screen->pausePanel->activeSelf());
    EXPECT_EQ(MissionLinks::Battle(), screen);
}

// Pausing in slow motion and resuming by button does not restore the slow values of 0.1 and 0.002:
// time runs at 1 again with the normal step.
TEST_F(BattleMainUITest, ResumingAfterSlowMotionComesBackAtTheNormalPhysicsStep) {
    world.time().SetTimeScale(0.1f);
    world.time().SetFixedDeltaTime(0.002f);
    screen->OnButton("PauseButton");
    EXPECT_EQ(world.time().timeScale(), 0.0f);
    EXPECT_TRUE(screen->pausePanel->activeSelf());
    screen->OnButton("PauseResumeButton");
    EXPECT_FALSE(screen->pausePanel->activeSelf());
    EXPECT_EQ(world.time().timeScale(), 1.0f);
    EXPECT_EQ(world.time().fixedDeltaTime(), BattleMainUI::kPlayFixedStep);
}

// No button is pressed here. The screen notices the changed Data::pause during its frame and shows
// or hides the panel to match.
TEST_F(BattleMainUITest, ThePauseKeyOpensAndClosesThePausePanel) {
    Data::pause = true;  // as the level's pause key leaves it
    world.time().SetTimeScale(0.0f);
    Frames(1);
    EXPECT_TRUE(screen->pausePanel->activeSelf());
    Data::pause = false;
    world.time().SetTimeScale(0.1f);  // the level gives back the slow motion it paused
    Frames(1);
    EXPECT_FALSE(screen->pausePanel->activeSelf());
    EXPECT_EQ(world.time().fixedDeltaTime(), BattleMainUI::kPlayFixedStep);
}

TEST_F(BattleMainUITest, QuitAsksFirstAndNoGoesBack) {
    FakeMenuFlow flow;
    // A reference, not a copy, so later checks see the counter as it stands then.
    const int& quits = flow.quits;
    // Declared after the fake, so it is destroyed first and the link does not outlast the object
    // it points to.
    ScopedPart<MenuFlow> installed(MenuLinks::flow, flow);
    screen->OnButton("PauseButton");
    screen->OnButton("PauseQuitButton");
    EXPECT_FALSE(screen->pausePanel->activeSelf());
    EXPECT_TRUE(screen->confirmationPanel->activeSelf());
    screen->OnButton("ConfirmationNoButton");
    EXPECT_TRUE(screen->pausePanel->activeSelf());
    EXPECT_FALSE(screen->confirmationPanel->activeSelf());
    EXPECT_EQ(quits, 0);
    screen->OnButton("PauseQuitButton");
    screen->OnButton("ConfirmationYesButton");
    EXPECT_EQ(quits, 1);
    // Pausing had stopped time; leaving must set it running again, or the next scene would start
    // frozen.
    EXPECT_EQ(world.time().timeScale(), 1.0f);
}

TEST_F(BattleMainUITest, TheMedicalKitNeedsOneInStock) {
    // The stock lives in a shared object, so the test sets it explicitly before both clicks. With
    // 0 the click must not push it to -1; with 2 it takes one.
    ArchiveData::GetInstance().SetHealthNum(0);
    screen->OnButton("MedicalButton");
    EXPECT_EQ(ArchiveData::GetInstance().GetHealthNum(), 0);
    ArchiveData::GetInstance().SetHealthNum(2);
    screen->OnButton("MedicalButton");
    EXPECT_EQ(ArchiveData::GetInstance().GetHealthNum(), 1);
}

// Leaving this way sets the flag for the next screen and also goes through the quit of the menu
// flow.
TEST_F(BattleMainUITest, TheNextButtonLeavesForTheModeChoice) {
    FakeMenuFlow flow;
    const int& quits = flow.quits;
    ScopedPart<MenuFlow> installed(MenuLinks::flow, flow);
    screen->OnButton("NextBtn");
    EXPECT_TRUE(Data::autoToBattle);
    EXPECT_EQ(quits, 1);
}

TEST_F(BattleMainUITest, TheBattlesEndFillsTheEndPanelAndCountsTheReward) {
    ASSERT_EQ(MissionLinks::Battle(), screen);
    // Called through the link, the way the battle reaches the screen. The arguments are the win
    // flag, 42 seconds, 7 kills and 3 head shots; the time is shown as minutes and seconds,
    // "00:42".
    MissionLinks::Battle()->ShowFinish(true, 42, 7, 3);
    EXPECT_FALSE(screen->gamePanel->activeSelf());
    SceneObject* finish = screen->finishPanel.get();
    EXPECT_TRUE(finish->activeSelf());
    EXPECT_EQ(PanelTools::GetText(*finish, "Body/GameTimeTxt"), "00:42");
    EXPECT_EQ(PanelTools::GetText(*finish, "Body/KillNum"), "7");
    EXPECT_EQ(PanelTools::GetText(*finish, "Body/HeadShotsNum"), "3");
    MissionLinks::Battle()->ShowReward(2000, false);
    // Gives the reward figure a number of frames to count up; by then it must stand at the full
    // amount.
    Frames(60);
    EXPECT_EQ(PanelTools::GetText(*finish, "Body/TxtReward"), "2000");
}

// A click has no release of its own, so the press must end by itself: down in the first frame, up
// again in the second.
TEST_F(BattleMainUITest, TouchButtonClicksPressForOneFrame) {
    screen->OnButton("CycleWeaponButton");
    Frames(1);
    EXPECT_TRUE(input->input().GetButtonDown("NextPrimaryWeapon"));
    Frames(1);
    EXPECT_FALSE(input->input().GetButton("NextPrimaryWeapon")) << "a click must not hold the button";
}

TEST_F(BattleMainUITest, AFadeShowsOnlyItsOwnChild) {
    SceneObject* fades = screen->fadePanel.get();
    ASSERT_GT(fades->transform().childCount(), 0);
    // Taken from the template, so the test does not depend on what the fades are called. The name
    // is copied for the comparisons below.
    const std::string first = fades->transform().GetChild(0)->gameObject()->name();
    screen->Fade(first);
    // The comparison works both ways: the child with the name must be on, and all its siblings
    // off.
    for (Transform* child : fades->transform().children())
        EXPECT_EQ(child->gameObject()->activeSelf(), child->gameObject()->name() == first) << child->gameObject()->name();
    LogCapture log;
    // An unknown name is reported in the log and does not throw.
    screen->Fade("NoSuchFade");
    EXPECT_TRUE(log.Contains("Fade FadeObject not found!"));
}

}  // namespace
}  // namespace rv::test
