// The interface flow of a "Game" visit beyond pausing: cinematic shots (their slow motion, the
// refused pause, the camera put back; a second shot and a mission ending during one), the end
// screens after their jingle, the achievement pop-up and the tip box timing, and the menu moves.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/GameStatics.h"
#include "camera/AmbientManager.h"
#include "camera/CameraData.h"
#include "camera/CameraManager.h"
#include "characters/Character.h"
#include "core/AudioManager.h"
#include "core/Data.h"
#include "core/Dictionary.h"
#include "core/GameData.h"
#include "core/InputManager.h"
#include "flow/InterfaceScript.h"
#include "flow/LevelScript.h"
#include "core/Scripts.h"
#include "core/TextLoader.h"
#include "missions/MissionLinks.h"
#include "missions/MissionManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/input/InputSystem.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/FrameRunner.h"
#include "support/PanelFakes.h"
#include "ui/GamePanel.h"
#include "ui/XLocalization.h"
#include "ui/XTweenAlpha.h"
#include "ui/XTweenHeight.h"
#include "ui/XTweenPosition.h"
#include "platform/core/BuildPaths.h"

namespace rv::test {
namespace {

// A "Game" visit with the level, the boot object's audio and input managers, and an interface
// canvas holding the panels the flow acts on. The camera follows "Hero" with the hero's set.
class InterfaceFlowTest : public ::testing::Test {
protected:
    // The game state here lives in statics (Data, GameData, Scripts, CameraManager) that outlast a
    // fixture, while gtest builds a new fixture for each test. The reset therefore comes first,
    // before anything below writes to them.
    void SetUp() override {
        GameStatics::ResetToDefaults();
        std::ifstream in(std::string(RAVOZI_SOURCE_DIR) + "/content/Data/Shared.txt", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        Data::Shared = std::make_shared<Dictionary>();
        TextLoader::LoadText(text.str(), *Data::Shared, "Shared.txt");
        // The resources go to the world before the scene manager is added, because that system is
        // given both by reference.
        world.SetResources(&resources);
        world.AddSystem<SceneManager>(world, resources);
        world.AddSystem<AudioSystem>(world, std::make_unique<NullAudioBackend>(32));
        SceneObject* boot = world.CreateObject("StartUp");
        world.MarkPersistent(boot);
        audio = world.CreateObject("AudioManager", boot)->AddComponent<AudioManager>();
        audio->settingKeeper = &soundSetting;
        Scripts::audioManager = Ref<AudioManager>(audio);
        input = world.CreateObject("InputManager", boot)->AddComponent<InputManager>();
        Scripts::inputManager = Ref<InputManager>(input);
        level = world.CreateObject("Level")->AddComponent<LevelScript>();

        // The panels are built before the InterfaceScript component is added at the end, so they
        // already exist when it wakes and hides them. The first test relies on this order.
        canvas = world.CreateObject("Interface");
        hud = Child(canvas, "GamePanel");
        pausePanel = Child(canvas, "PausePanel");
        results = Child(canvas, "ResultsPanel");
        gameOver = Child(canvas, "GameOverPanel");
        menu = Child(canvas, "MenuPanel");
        options = Child(canvas, "OptionsPanel");
        shop = Child(canvas, "ShopPanel");
        Child(shop, "ShopBackButton");
        SceneObject* overlay = Child(canvas, "OverlayPanel");
        barsIn = Child(overlay, "BarsIn");
        barsOut = Child(overlay, "BarsOut");
        SceneObject* achievements = Child(canvas, "AchievementPanel");
        popUp = Child(achievements, "Achievement");
        // Both tweens last 0.5 s, well inside the four seconds the pop-up stays up.
        popUp->AddComponent<XTweenPosition>()->duration = 0.5f;
        popUp->AddComponent<XTweenAlpha>()->duration = 0.5f;
        for (const char* name : {"Header", "Description", "Progress"}) Child(popUp, name)->AddComponent<Text>();
        Child(popUp, "Icon")->AddComponent<Image>();
        tips = Child(canvas, "TipsPanel");
        tips->AddComponent<XTweenHeight>()->duration = 0.3f;
        tipsText = Child(tips, "TipsText")->AddComponent<Text>();
        tipsText->gameObject()->AddComponent<XTweenAlpha>()->duration = 0.3f;
        ui = canvas->AddComponent<InterfaceScript>();

        // The marker's name is the trigger name plus a suffix: Trigger("BossIntro") has to find
        // "BossIntroCamera_Dummy". The play camera set on the hero is the state each finished shot
        // must return to.
        hero = world.CreateObject("Hero");
        marker = world.CreateObject("BossIntroCamera_Dummy");
        marker->transform().SetPosition({10, 5, 10});
        CameraManager::UpdateSettings("Ravozi", hero);
        // Entries exist for achievement 3 and for TipNoCash but not for achievement 5 or "+ $500
        // !!!", so later tests can check the fallback for a missing key.
        XLocalization::LoadFromText("Achievement3HeaderText = Sharpshooter\nAchievement3DescriptionText = Hit ten heads\n"
                                    "AchievementUnlockedText = Unlocked!\nTipNoCash = Not enough cash",
                                    "test");
    }
    void TearDown() override {
        // TearDown runs before the fixture's members are destroyed, so the statics are reset while
        // the world they refer to still exists.
        GameStatics::ResetToDefaults();
    }
    SceneObject* Child(SceneObject* parent, const char* name) { return world.CreateObject(name, parent); }

    std::string CameraSet() const { return CameraManager::activeCameraData()->settings; }
    // Gives null when no target is set and also when the setting holds something other than an
    // object reference, so a wrong camera state shows up as a failed comparison.
    SceneObject* CameraTarget() const {
        auto target = CameraManager::GetSetting("target");
        auto* object = target ? std::get_if<Ref<SceneObject>>(&*target) : nullptr;
        return object ? object->get() : nullptr;
    }
    // As the mission's start leaves it: input open, the HUD shown.
    void Play() {
        MissionManager::MissionInput(true);
        hud->SetActive(true);
    }
    float timeScale() { return world.time().timeScale(); }

    // Declared before the world because members are destroyed in reverse order: the world keeps a
    // pointer to these resources and has to go first.
    Resources resources{{std::string(RAVOZI_SOURCE_DIR) + "/content", std::string(RAVOZI_GENERATED_DIR)}};
    World world{9};
    AudioManager* audio = nullptr;
    FakeSoundSettingKeeper soundSetting;
    InputManager* input = nullptr;
    LevelScript* level = nullptr;
    SceneObject* canvas = nullptr;
    SceneObject *hud = nullptr, *pausePanel = nullptr, *results = nullptr, *gameOver = nullptr;
    SceneObject *menu = nullptr, *options = nullptr, *shop = nullptr;
    SceneObject *barsIn = nullptr, *barsOut = nullptr, *popUp = nullptr, *tips = nullptr;
    Text* tipsText = nullptr;
    InterfaceScript* ui = nullptr;
    SceneObject* hero = nullptr;
    SceneObject* marker = nullptr;
};

// No frame is run, so this checks what waking alone does. The two panels left on are parents: the
// cinematic bars sit under OverlayPanel and the pop-up under AchievementPanel, and neither could
// be seen under an inactive parent.
TEST_F(InterfaceFlowTest, CreatedShowsOnlyTheAlwaysOnPanels) {
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_FALSE(pausePanel->activeSelf());
    EXPECT_FALSE(results->activeSelf());
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_FALSE(tips->activeSelf());
    EXPECT_TRUE(ui->Panel(ui->overlayPanel, "OverlayPanel")->activeSelf());
    EXPECT_TRUE(ui->Panel(ui->achievementPanel, "AchievementPanel")->activeSelf());
}

TEST_F(InterfaceFlowTest, CinematicShotRunsThreeRealSecondsAndPutsTheCameraBack) {
    Play();
    LogCapture log;
    ui->Trigger("BossIntro", "");
    EXPECT_TRUE(log.Contains("[InterfaceScript] ActivateCinematicShot received: BossIntro"));
    EXPECT_TRUE(ui->cinematicInProgress);
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_TRUE(barsIn->activeSelf());
    EXPECT_EQ(CameraSet(), "Cinematic");
    EXPECT_EQ(CameraTarget(), marker);
    EXPECT_FLOAT_EQ(timeScale(), 0.1f);
    // The physics step shrinks with the time scale, 0.02 * 0.1 = 0.002, which keeps 50 steps per
    // real second. Without that, slow motion would step only five times a second and look jerky.
    EXPECT_FLOAT_EQ(world.time().fixedDeltaTime(), 0.002f);
    EXPECT_FALSE(Data::pausingAllowed);

    // The pause button and the pause key are both refused while the shot plays.
    level->acceptUserInput = true;
    // The level's own input flag was just opened, so a refusal here can only be due to the shot.
    // The time scale is checked as well, since a pause that half took effect could overwrite the
    // slow motion.
    level->PauseGame();
    EXPECT_FALSE(Data::pause);
    EXPECT_FLOAT_EQ(timeScale(), 0.1f);

    RunSeconds(world, 2.9);
    EXPECT_TRUE(ui->cinematicInProgress);
    RunSeconds(world, 0.2);
    EXPECT_FALSE(ui->cinematicInProgress);
    EXPECT_TRUE(barsOut->activeSelf());
    EXPECT_FALSE(barsIn->activeSelf());
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(world.time().fixedDeltaTime(), 0.02f);
    EXPECT_TRUE(Data::pausingAllowed);
    EXPECT_EQ(CameraSet(), "Ravozi");
    EXPECT_EQ(CameraTarget(), hero);  // the camera follows the hero again, not the marker
    EXPECT_FALSE(hud->activeSelf());  // the HUD comes back a second later
    // This reaches 4.2 s after the trigger, past the HUD's return at about 4.0 s.
    RunSeconds(world, 1.1);
    EXPECT_TRUE(hud->activeSelf());
    // The same call that was refused during the shot now works, so the block ended with it.
    level->PauseGame();
    EXPECT_TRUE(Data::pause);
}

// The second trigger arrives while the active set is already "Cinematic". Remembering the camera
// again at that moment would store the first marker as the place to return to, so the return to
// "Ravozi" and the hero is what matters here. The second shot starts at 1.5 s and ends at 4.5 s;
// the checks fall at 3.5 s, 4.6 s and 5.7 s.
TEST_F(InterfaceFlowTest, SecondTriggerDuringAShotKeepsThePlayCamera) {
    Play();
    SceneObject* second = world.CreateObject("TankIntroCamera_Dummy");
    ui->Trigger("BossIntro", "");
    RunSeconds(world, 1.5);
    // The suffix must not be appended a second time, or the marker would not be found.
    ui->Trigger("TankIntroCamera_Dummy", "");  // a name already ending in the marker suffix
    EXPECT_EQ(CameraTarget(), second);
    RunSeconds(world, 2.0);  // the first shot's end has passed: the second one still plays
    EXPECT_TRUE(ui->cinematicInProgress);
    EXPECT_EQ(CameraSet(), "Cinematic");
    EXPECT_FALSE(hud->activeSelf());
    RunSeconds(world, 1.1);
    EXPECT_FALSE(ui->cinematicInProgress);
    EXPECT_EQ(CameraSet(), "Ravozi");
    EXPECT_EQ(CameraTarget(), hero);
    RunSeconds(world, 1.1);
    EXPECT_TRUE(hud->activeSelf());
}

// One way for a mission to end. The flag picks Results() or GameOver(), and camera is the set
// expected afterwards. The name becomes part of the gtest test name, so it may hold only letters,
// digits and underscores.
struct EndCase {
    const char* name;
    bool results;
    const char* camera;
};

class EndDuringCinematic : public InterfaceFlowTest, public ::testing::WithParamInterface<EndCase> {};

// Two timed sequences overlap: the shot starts at 0 s and would bring back the play camera and the
// HUD, while the mission ends at 1 s and wants its own screen and camera. The last checks come at
// 6.5 s, after the HUD would have returned at about 4 s, so a hidden HUD means that its return was
// dropped and not merely late.
TEST_P(EndDuringCinematic, EndScreenWins) {
    const EndCase& c = GetParam();
    Play();
    ui->Trigger("BossIntro", "");
    RunSeconds(world, 1.0);
    MissionManager::MissionInput(false);  // as the mission's end does
    if (c.results)
        ui->Results();
    else
        ui->GameOver();
    RunSeconds(world, 3.0);  // the shot ends
    EXPECT_FALSE(ui->cinematicInProgress);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    // A finished shot normally allows pausing again. Here it must restore the time scale but leave
    // pausing off, because the mission closed the input in the meantime.
    EXPECT_FALSE(Data::pausingAllowed);  // input stays closed
    RunSeconds(world, 2.5);
    SceneObject* panel = c.results ? results : gameOver;
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_EQ(CameraSet(), c.camera);
    // The end camera set replaces the play set, but its target is the hero and not the shot's
    // marker.
    EXPECT_EQ(CameraTarget(), hero);
    EXPECT_FALSE(Data::pausingAllowed);
    // A trigger reached after the end starts no shot.
    ui->Trigger("BossIntro", "");
    EXPECT_FALSE(ui->cinematicInProgress);
    EXPECT_EQ(CameraSet(), c.camera);
}

// The last argument names each case after its struct, giving EndScreenWins/Results and
// EndScreenWins/GameOver in place of numbers.
INSTANTIATE_TEST_SUITE_P(InterfaceFlow, EndDuringCinematic,
                         ::testing::Values(EndCase{"Results", true, "HammerResults"},
                                           EndCase{"GameOver", false, "HammerGameOver"}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// Both endings run in one fixture, so each pass has to undo what the one before left behind. The
// panel is due after 2 s and is checked at 1.9 s and 2.1 s.
TEST_F(InterfaceFlowTest, EndScreensShowAfterTwoSeconds) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "results" : "game over");
        Play();
        // The first pass leaves the results panel shown, which would fail the 1.9 s check of the
        // second pass.
        results->SetActive(false);
        gameOver->SetActive(false);
        // Made inside the loop so that each pass looks at its own messages.
        LogCapture log;
        if (won)
            ui->Results();
        else
            ui->GameOver();
        EXPECT_FALSE(hud->activeSelf());
        RunSeconds(world, 1.9);
        EXPECT_FALSE(results->activeSelf());
        EXPECT_FALSE(gameOver->activeSelf());
        RunSeconds(world, 0.2);
        EXPECT_EQ(results->activeSelf(), won);
        EXPECT_EQ(gameOver->activeSelf(), !won);
        EXPECT_TRUE(log.Contains(won ? "[InterfaceScript] Results called." : "[InterfaceScript] GameOver called."));
        EXPECT_EQ(CameraSet(), won ? "HammerResults" : "HammerGameOver");
        // Lets the second pass start from the play camera, as the first did.
        CameraManager::UpdateSettings("Ravozi", hero);
    }
}

// SetUp adds no InputSystem, so this test brings its own. No frame runs between Results() and the
// check: the button has to be released within the call itself.
TEST_F(InterfaceFlowTest, ResultsLetGoOfHeldTouchButtonsOnTouchBuilds) {
    auto* touch = world.AddSystem<InputSystem>();
    GameData::mobile = true;
    touch->input().SetButtonDown("Fire2");  // a finger that slid off the speed button keeps it held
    Play();
    ui->Results();
    EXPECT_FALSE(touch->input().GetButton("Fire2"));
}

// Covers two ways a boss name can fail: no object has that name, or the object is not a character.
// Either is logged, and the missing boss does not stop the shot.
TEST_F(InterfaceFlowTest, BossThatIsNotThereIsReported) {
    Play();
    LogCapture log;
    ui->Trigger("BossIntro", "NoSuchBoss");
    EXPECT_TRUE(ui->cinematicInProgress);  // the shot still plays
    EXPECT_TRUE(log.Contains("[InterfaceScript] Trigger: no boss named NoSuchBoss in the scene."));
    world.CreateObject("Crate");
    // The first shot is still playing, so the name is also checked when a trigger arrives during a
    // shot.
    ui->Trigger("BossIntro", "Crate");
    EXPECT_TRUE(log.Contains("Crate is not a character"));
}

// Adds nothing to Character; it gives the next test an object that passes the character check
// "Crate" fails.
class TestBoss : public Character {};

TEST_F(InterfaceFlowTest, BossGoesToTheHudsBossBar) {
    auto* panel = hud->AddComponent<GamePanel>();
    auto* boss = world.CreateObject("Katie")->AddComponent<TestBoss>();
    boss->characterData.health = 30.0f;
    boss->characterData.maxHealth = 60.0f;
    Play();
    ui->Trigger("BossIntro", "Katie");
    // Called by hand because no frame is run. The bar can only show 30 / 60 = 0.5 if Trigger
    // handed this boss to the panel.
    panel->UpdateBossHealth();
    EXPECT_FLOAT_EQ(panel->bossHealthAsPercentage, 0.5f);
}

// The second request at 3.0 s moves the end from 4.0 s to 7.0 s. The pop-up is still up at 4.5 s,
// when the first timer would have hidden it, and gone at 7.1 s.
TEST_F(InterfaceFlowTest, AchievementPopUpStaysFourSecondsFromTheLatestRequest) {
    ui->DisplayAchievement(3);
    EXPECT_TRUE(popUp->activeSelf());
    // Looks the child up on each call, so it reads the current text. The names must match the
    // children made in SetUp, as a missing one is not checked for.
    auto text = [&](const char* child) { return popUp->transform().Find(child)->gameObject()->GetComponent<Text>()->text; };
    EXPECT_EQ(text("Header"), "Sharpshooter");
    EXPECT_EQ(text("Description"), "Hit ten heads");
    EXPECT_EQ(text("Progress"), "Unlocked!");
    RunSeconds(world, 3.0);
    ui->DisplayAchievement(5);  // a missing text shows its key
    EXPECT_EQ(text("Header"), "Achievement5HeaderText");
    RunSeconds(world, 1.5);  // past the first request's end
    EXPECT_TRUE(popUp->activeSelf());
    RunSeconds(world, 2.6);
    EXPECT_FALSE(popUp->activeSelf());
}

// The first tip would end at 2.0 s, but the one at 1.5 s moves that to 3.5 s: shown at 2.5 s, gone
// at 3.6 s.
TEST_F(InterfaceFlowTest, NewTipRestartsTheTwoSeconds) {
    ui->ShowTips("TipNoCash");
    EXPECT_TRUE(tips->activeSelf());
    EXPECT_EQ(tipsText->text, "Not enough cash");
    RunSeconds(world, 1.5);
    ui->ShowTips("+ $500 !!!");  // no entry of that name: the text itself
    EXPECT_EQ(tipsText->text, "+ $500 !!!");
    RunSeconds(world, 1.0);
    EXPECT_TRUE(tips->activeSelf());
    RunSeconds(world, 1.1);
    EXPECT_FALSE(tips->activeSelf());
    // Shown again, the box grows and fades in from the start.
    ui->ShowTips("TipNoCash");
    auto* grow = tips->GetComponent<XTweenHeight>();
    // The 0.3 s growth had long finished during the earlier display, so an enabled tween with its
    // timer at or below zero shows that it was rewound and not left at its end.
    EXPECT_TRUE(grow->enabled());
    EXPECT_LE(grow->tweenTimer, 0.0f);
}

TEST_F(InterfaceFlowTest, PauseRefusedWhileLeaving) {
    Play();
    // Opened on purpose, so that the refusal below comes from RetryGame and not from closed input.
    level->acceptUserInput = true;
    ui->RetryGame();
    level->PauseGame();
    EXPECT_FALSE(Data::pause);
    EXPECT_FALSE(Data::pausingAllowed);  // the pause key is ignored too
}

TEST_F(InterfaceFlowTest, LeavingInSlowMotionPutsThePhysicsStepBack) {
    for (bool retry : {true, false}) {
        // Set again in each pass because the exit tested before has already restored normal time.
        world.time().SetTimeScale(0.1f);  // bullet time
        world.time().SetFixedDeltaTime(0.002f);
        if (retry)
            ui->RetryGame();
        else
            ui->EndGame(false);
        // Checked without running a frame: leaving has to restore the time scale and the physics
        // step together and at once. Restoring the scale alone would leave ten times as many
        // physics steps per second.
        EXPECT_FLOAT_EQ(timeScale(), 1.0f);
        EXPECT_FLOAT_EQ(world.time().fixedDeltaTime(), 0.02f);
    }
}

TEST_F(InterfaceFlowTest, LeavingFromThePauseKeepsTheHudAway) {
    Play();
    level->PauseGame();
    ui->EndGame(false);
    // The order is the point: the resume comes after EndGame and must not bring back the HUD or
    // the pause panel, nor replace the camera set chosen for leaving.
    level->UnPauseGame();  // the level resumes before it reloads
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_FALSE(pausePanel->activeSelf());
    EXPECT_EQ(CameraSet(), "HammerSky");
}

// The moves run one after another on the same interface, so panels are hidden by hand in between
// to make sure the next check sees the effect of its own call.
TEST_F(InterfaceFlowTest, MenuMoves) {
    Data::scene = "Menu";
    world.CreateObject("MenuObjects")->SetActive(false);
    ui->StartMenu();
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_EQ(CameraSet(), "Instant");
    EXPECT_EQ(AmbientManager::ambientStyleString, "Level1");

    // Back to the shop: the shop opens 1.5 s later with a flash of lighting style "Level1".
    menu->SetActive(false);
    ui->BackToShop();
    EXPECT_EQ(CameraSet(), "MenuNoShake");
    // The shop is due at 1.5 s and is checked at 1.4 s and 1.6 s.
    RunSeconds(world, 1.4);
    EXPECT_FALSE(shop->activeSelf());
    RunSeconds(world, 0.2);
    EXPECT_TRUE(shop->activeSelf());

    shop->SetActive(false);
    ui->BackToMenu();
    // Unlike the shop, the menu is shown within the call; no frame has run since BackToMenu.
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_TRUE(options->activeSelf());
    EXPECT_EQ(CameraSet(), "Instant");

    // With one mission unlocked "continue" skips the mission list and starts it after 1 s.
    GameData::unlockedMissions = 1;
    ui->ContinueGame();
    EXPECT_TRUE(GameData::skipMissionSelect);
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_EQ(CameraSet(), "MenuNoShake");
    // Capturing starts before the frames run, because the start message comes from the delayed
    // step and not from ContinueGame itself.
    LogCapture log;
    RunSeconds(world, 1.1);
    EXPECT_TRUE(log.Contains("[InterfaceScript] StartGame called. Mission: 1"));
    EXPECT_EQ(Data::scene, "Level");
}

TEST_F(InterfaceFlowTest, StartMenuWithoutItsScreenSaysSo) {
    // Destroyed at once, so the panel is already gone when StartMenu looks for it. The missing
    // screen is logged and the camera move still happens.
    world.DestroyImmediate(menu);
    LogCapture log;
    ui->StartMenu();
    EXPECT_TRUE(log.Contains("[InterfaceScript] The interface has no MenuPanel to show."));
    EXPECT_EQ(CameraSet(), "Instant");
}

}  // namespace
}  // namespace rv::test
