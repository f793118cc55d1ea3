// The interface's button commands: what each command of the pause, quit, end-of-mission and menu
// screens does, the rewarded video for cash with the sound it mutes and gives back, the sound
// toggle, the medical kit, and names the table does not hold or whose screens are not built.
#include <gtest/gtest.h>

#include <functional>

#include "characters/Power.h"
#include "characters/Ravozi.h"
#include "combat/Explosive.h"
#include "combat/Weapon.h"
#include "core/AudioManager.h"
#include "core/Scripts.h"
#include "flow/InterfaceScript.h"
#include "flow/LevelScript.h"
#include "missions/GameControllerCopy.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTestClips.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Random.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/TempFolder.h"
#include "core/ArchiveData.h"
#include "flow/InterfaceButtonsTestWorld.h"
#include "support/PanelFakes.h"
#include "support/ScopedPart.h"
#include "support/AdvertFakes.h"

namespace rv::test {
namespace {

// Gives each test an interface world with a working archive and a sound system on a null backend,
// so commands can be judged by panels, saved values, log lines and the mute state of sources.
class InterfaceButtonCommands : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        // ArchiveData::GetInstance is used throughout these tests, so the store and the random
        // source are bound before anything else is built.
        ArchiveData::Bind(store, random);
        sound = w.world.AddSystem<AudioSystem>(w.world, std::make_unique<NullAudioBackend>(32));
        // Tests ask for the short name: PlayMusic("MainTheme") needs this clip, and
        // PlaySFX("Vehicles/TankLoop") needs the one below. The folder and the suffix belong to
        // the registered path.
        sound->AddClip("Audio/Music/MainTheme_MSC", ToneClip("MainTheme_MSC", 5.0f));
        sound->AddClip("Audio/SFX/Vehicles/TankLoop_SFX", ToneClip("TankLoop_SFX", 1.0f));
        SceneObject* boot = w.world.Find("StartUp");
        audio = w.world.CreateObject("AudioManager", boot)->AddComponent<AudioManager>();
        audio->settingKeeper = &soundSetting;
        // The global reference is set by hand to the manager made here, the same object the tests
        // use to start sounds and look at their sources.
        Scripts::audioManager = Ref<AudioManager>(audio);
        // One frame passes before the test body, so the objects added above are already part of a
        // running world.
        RunFrames(w.world, 1);
    }
    // GoogleTest calls this before the fixture's members are destroyed, so the archive lets go of
    // the store and the random source while both still exist.
    void TearDown() override {
        ArchiveData::Unbind();
        Log::SetConsole(true);
    }
    LevelScript* AddLevel() { return w.world.CreateObject("Level")->AddComponent<LevelScript>(); }

    InterfaceButtonsWorld w{false};
    TempFolder folder{"interface-buttons"};
    // Declared after the folder that holds its file. Members are destroyed in reverse order, so
    // the store goes first; keep this order.
    PreferenceStore store{folder.File("prefs.sqlite")};
    Random random{11};
    // Plain pointers into the world, which creates both objects in SetUp. They must not be used
    // after the world is gone.
    AudioSystem* sound = nullptr;
    AudioManager* audio = nullptr;
    FakeSoundSettingKeeper soundSetting;
};

TEST_F(InterfaceButtonCommands, LogsEveryNameAndSaysWhenItDoesNotKnowOne) {
    LogCapture log;
    w.ui->OnButton("NoSuchButton");
    EXPECT_TRUE(log.Contains("[InterfaceScript] OnButton received: NoSuchButton"));
    EXPECT_TRUE(log.Contains("[InterfaceScript] OnButton did not recognize it."));
    // By object: its name is the command.
    SceneObject* button = w.world.CreateObject("AnotherUnknown", w.canvas);
    // The overload that takes an object must end in the same log line as the one that takes a
    // name.
    w.ui->OnButton(button);
    EXPECT_TRUE(log.Contains("[InterfaceScript] OnButton received: AnotherUnknown"));
}

TEST_F(InterfaceButtonCommands, HoveringAButtonPlaysTheRolloverSoundByObjectOrByName) {
    sound->AddClip("Audio/SFX/Interface/RollOver_SFX", ToneClip("RollOver_SFX", 0.2f));
    SceneObject* button = w.world.CreateObject("PlayButton", w.canvas);
    // The list may already hold sources, so the test counts from here and looks at just the two
    // that the hovers add.
    const size_t before = audio->effectsAudioSources.size();
    w.ui->OnRollover(button);
    w.ui->OnRollover(std::string("PlayButton"));
    ASSERT_EQ(audio->effectsAudioSources.size(), before + 2);
    for (size_t k = before; k < before + 2; ++k) EXPECT_EQ(audio->effectsAudioSources[k]->clip()->name(), "RollOver_SFX");
}

TEST_F(InterfaceButtonCommands, ScreensNotInThisBuildSaySoAndChangeNothing) {
    for (const char* name : {"SplashButton"}) {
        LogCapture log;
        w.ui->OnButton(name);
        // The line must open with the command's own name, which sets a known command without a
        // screen apart from an unknown one.
        EXPECT_TRUE(log.Contains(std::string("[InterfaceScript] ") + name + ": ")) << name;
        EXPECT_TRUE(log.Contains("is not part of this build; nothing happens.")) << name;
        EXPECT_FALSE(log.Contains("did not recognize")) << name;
    }
    // The world starts in the level with the HUD shown and the menu hidden, and the command must
    // leave it so.
    EXPECT_EQ(Data::scene, "Level");
    EXPECT_TRUE(w.hud->activeSelf());
    EXPECT_FALSE(w.menu->activeSelf());
}

TEST_F(InterfaceButtonCommands, TheModeChoiceStartsTheMapOfTheStoredLevel) {
    ASSERT_TRUE(ArchiveData::HasInstance());
    // Each mode keeps its own stored level. Zombie level 5 is the second map of the second round
    // of three, hence MapZombie2; level 3 of the other mode is Map3.
    ArchiveData::GetInstance().SetMapLevel("ZombieMode", 5);
    ArchiveData::GetInstance().SetMapLevel("JianMieMode", 3);
    LogCapture log;
    w.ui->OnButton("ZombieButton");
    EXPECT_EQ(GameData::currentMapLevel, 5);
    EXPECT_EQ(GameData::currentMapName, "MapZombie2");

    // Battle mode stays shut until three missions are unlocked.
    GameData::unlockedMissions = 2;
    w.ui->OnButton("BattleButton");
    // The refused press leaves the name set by the zombie button. Had the battle started, it would
    // read Map3.
    EXPECT_EQ(GameData::currentMapName, "MapZombie2");
    GameData::unlockedMissions = 3;
    w.ui->OnButton("BattleButton");
    EXPECT_EQ(GameData::currentMapLevel, 3);
    EXPECT_EQ(GameData::currentMapName, "Map3");
    EXPECT_FALSE(log.Contains("is not part of this build"));
}

TEST(BattleMapNames, TheThreeMapsTakeTurns) {
    // The maps repeat every three levels: 4 is back at Map1 and 12 ends a round on Map3. Level 0
    // also gives Map3, so it still names a map that exists.
    const std::pair<int, const char*> cases[] = {{1, "Map1"}, {2, "Map2"}, {3, "Map3"}, {4, "Map1"}, {12, "Map3"}, {0, "Map3"}};
    for (auto [level, name] : cases) EXPECT_EQ(GameControllerCopy::MapSceneName(false, level), name) << level;
    EXPECT_EQ(GameControllerCopy::MapSceneName(true, 7), "MapZombie1");
    // The flag is an output. It starts false so that MapZombie3 has to set it, and the same
    // variable then goes to Map2, which has to clear it again.
    bool zombie = false;
    EXPECT_TRUE(GameControllerCopy::IsBattleScene("MapZombie3", zombie));
    EXPECT_TRUE(zombie);
    EXPECT_TRUE(GameControllerCopy::IsBattleScene("Map2", zombie));
    EXPECT_FALSE(zombie);
    // Near misses count as other scenes: a number above 3, a missing number and the number 0 are
    // all refused.
    for (const char* other : {"Game", "Map4", "Map", "MapZombie0", "StartUp"}) EXPECT_FALSE(GameControllerCopy::IsBattleScene(other, zombie)) << other;
}

TEST_F(InterfaceButtonCommands, PauseQuitConfirmAndResume) {
    // The tests that check which button is selected first mark a controller as in use.
    Data::controllerUseDetected = true;
    AddLevel();
    w.ui->OnButton("PauseButton");
    EXPECT_TRUE(Data::pause);
    EXPECT_TRUE(w.pause->activeSelf());
    EXPECT_FALSE(w.hud->activeSelf());

    // Asking to quit swaps the pause and options panels for the confirmation, and the selection
    // lands on No, so pressing on without looking does not leave the mission.
    w.ui->OnButton("PauseQuitButton");
    EXPECT_FALSE(w.pause->activeSelf());
    EXPECT_FALSE(w.options->activeSelf());
    EXPECT_TRUE(w.confirmation->activeSelf());
    ASSERT_NE(w.events->currentSelectedGameObject(), nullptr);
    EXPECT_EQ(w.events->currentSelectedGameObject()->name(), "ConfirmationNoButton");

    // No has to undo the whole swap: both panels return and the selection goes back to Resume.
    w.ui->OnButton("ConfirmationNoButton");
    EXPECT_FALSE(w.confirmation->activeSelf());
    EXPECT_TRUE(w.pause->activeSelf());
    EXPECT_TRUE(w.options->activeSelf());
    EXPECT_EQ(w.events->currentSelectedGameObject()->name(), "PauseResumeButton");

    w.ui->OnButton("PauseResumeButton");
    EXPECT_FALSE(Data::pause);
    EXPECT_TRUE(w.hud->activeSelf());
    EXPECT_FALSE(w.pause->activeSelf());
}

TEST_F(InterfaceButtonCommands, SettingsOpenOverThePauseAndGoBackToIt) {
    Data::controllerUseDetected = true;
    AddLevel();
    // The test adds this screen itself and hides it, so finding it active later shows that the
    // command opened it.
    SceneObject* settings = w.world.CreateObject("SettingsPanel", w.canvas);
    settings->SetActive(false);
    w.ui->OnButton("PauseButton");
    w.ui->OnButton("SettingsButton");
    // Paused, the time scale is 0: the screen opens at once.
    EXPECT_TRUE(settings->activeSelf());
    EXPECT_FALSE(w.pause->activeSelf());
    EXPECT_FALSE(w.options->activeSelf());
    w.ui->OnButton("SettingsBackButton");
    EXPECT_FALSE(settings->activeSelf());
    EXPECT_TRUE(w.pause->activeSelf());
    EXPECT_TRUE(w.options->activeSelf());
    // Going back closes the settings but must not resume the game.
    EXPECT_TRUE(Data::pause);
    ASSERT_NE(w.events->currentSelectedGameObject(), nullptr);
    EXPECT_EQ(w.events->currentSelectedGameObject()->name(), "PauseResumeButton");
}

TEST_F(InterfaceButtonCommands, ConfirmingTheQuitLeavesForTheMenu) {
    AddLevel();
    w.ui->OnButton("PauseButton");
    w.ui->OnButton("PauseQuitButton");
    // Yes sends the player to the plain menu. The flag that would lead on to a mission stays
    // false, unlike after ContinueButton.
    w.ui->OnButton("ConfirmationYesButton");
    EXPECT_FALSE(w.confirmation->activeSelf());
    EXPECT_EQ(Data::scene, "Menu");
    EXPECT_FALSE(Data::autoToMission);
}

// One way out of a level, with the scene it must set and the two flags that steer what happens
// there.
struct LeaveCase {
    const char* button;
    const char* scene;
    bool autoToMission;
    bool skipToEndGame;
};

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class LeavingCommands : public InterfaceButtonCommands, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingCommands, SetWhereTheNextVisitGoes) {
    const LeaveCase& c = GetParam();
    AddLevel();
    // Both end screens are turned on, so each command has to close the two of them whichever one a
    // real game would show.
    w.results->SetActive(true);
    w.gameOver->SetActive(true);
    w.ui->OnButton(c.button);
    EXPECT_EQ(Data::scene, c.scene);
    EXPECT_EQ(Data::autoToMission, c.autoToMission);
    EXPECT_EQ(GameData::skipToEndGame, c.skipToEndGame);
    EXPECT_FALSE(w.results->activeSelf());
    EXPECT_FALSE(w.gameOver->activeSelf());
    EXPECT_FALSE(w.hud->activeSelf());
}

// Three of the commands lead to the same scene and differ by flags: ContinueButton sets
// autoToMission, EndGameButton sets skipToEndGame and QuitButton neither. The button name becomes
// the test name, so it must be unique and made of letters or digits.
INSTANTIATE_TEST_SUITE_P(InterfaceScript, LeavingCommands,
                         ::testing::Values(LeaveCase{"RetryButton", "Level", false, false},
                                           LeaveCase{"ContinueButton", "Menu", true, false},
                                           LeaveCase{"QuitButton", "Menu", false, false},
                                           LeaveCase{"EndGameButton", "Menu", false, true}),
                         [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.button); });

// A won mission has already moved the mission number on; retry from its results plays it again,
// retry from the game over screen plays the mission that was lost.
TEST_F(InterfaceButtonCommands, RetryReplaysTheMissionJustPlayed) {
    for (bool won : {true, false}) {
        AddLevel();
        // The mission played is 3 in both rounds. After a win the stored number is already 4 and
        // retry has to bring it back to 3; after a loss it is 3 and must not drop to 2.
        MissionManager::missionData.mission = 3;
        GameData::mission = won ? 4 : 3;
        w.results->SetActive(won);
        w.gameOver->SetActive(!won);
        w.ui->OnButton("RetryButton");
        EXPECT_EQ(GameData::mission, 3) << (won ? "won" : "lost");
        EXPECT_EQ(Data::scene, "Level");
    }
}

TEST_F(InterfaceButtonCommands, EndGameBackClearsTheEndGameSkip) {
    // Starts from the state EndGameButton leaves behind. If the flag stayed set, the choice to
    // skip to the end would outlast the screen.
    GameData::skipToEndGame = true;
    w.endGame->SetActive(true);
    w.ui->OnButton("EndGameBackButton");
    EXPECT_FALSE(GameData::skipToEndGame);
    EXPECT_FALSE(w.endGame->activeSelf());
    EXPECT_TRUE(w.menu->activeSelf());
}

TEST_F(InterfaceButtonCommands, QuickGameAsksTheHostToStop) {
    // Checked before the press as well, so the request is known to come from the command. It is a
    // flag in the run report, which lets the test go on after it.
    EXPECT_FALSE(w.world.runReport().quitRequested);
    w.ui->OnButton("QuickGameButton");
    EXPECT_TRUE(w.world.runReport().quitRequested);
}

TEST_F(InterfaceButtonCommands, MenuSkipWithoutAMenuScreenSaysSo) {
    // This world has no such panel, so the command has to say so in the log and return.
    LogCapture log;
    w.ui->OnButton("MenuSkipButton");
    EXPECT_TRUE(log.Contains("[InterfaceScript] MenuSkipButton: the interface has no MenuPanel to skip."));
}

// --- rewarded video for cash ------------------------------------------------------------------

struct VideoCase {
    const char* name;
    // Whether the advert service has a video ready. Without one no answer is expected, so the
    // watched field plays no part.
    bool loaded;
    bool watched;
    bool sfxSetting;  // the player's own effects setting
    // The expected result, written out for each case instead of being worked out from the other
    // fields.
    bool paysBonus;
};

class SubmitButtonVideo : public InterfaceButtonCommands, public ::testing::WithParamInterface<VideoCase> {};

// Follows one press through two moments: the video running, when music and effects are both muted,
// and the answer, when the sound comes back and cash may be paid.
TEST_P(SubmitButtonVideo, MutesOnlyWhileTheVideoRunsAndPaysWhenWatched) {
    const VideoCase& c = GetParam();
    Data::sfx = c.sfxSetting;
    Ref<AudioSource> music(audio->PlayMusic("MainTheme", 1.0f, -1));
    Ref<AudioSource> effect(audio->PlaySFX("Vehicles/TankLoop", 1.0f, -1));
    ASSERT_TRUE(music && effect);
    // The setting was changed directly, so the effect that is already playing is muted here to
    // match what a player with effects off would have.
    if (!c.sfxSetting) audio->MuteSFX(true);
    FakeAdverts adverts;
    adverts.videoLoaded = c.loaded;
    // Puts the fake in place of the advert services for the length of this test.
    ScopedPart<AdvertServices> installed(InterfaceLinks::adverts, adverts);
    // The fake keeps the interface's callback here. Calling it later stands for the end of the
    // video, so the test decides when that happens.
    std::function<void(bool)>& answer = adverts.answer;
    w.results->SetActive(true);
    GameData::cash = 100;

    w.ui->OnButton("SubmitButton");
    EXPECT_FALSE(w.submit->activeSelf());
    if (c.loaded) {
        ASSERT_TRUE(answer);
        EXPECT_TRUE(music->mute);  // the video has the sound to itself
        EXPECT_TRUE(effect->mute);
        answer(c.watched);
    } else {
        // With no video ready no callback is handed over, and the sound checks below must hold
        // straight after the press.
        EXPECT_FALSE(answer);
    }
    EXPECT_FALSE(music->mute);
    // Effects return to the player's own setting and are not simply switched on: with sfxSetting
    // false the source must still be muted after the video.
    EXPECT_EQ(effect->mute, !c.sfxSetting);
    if (c.paysBonus) {
        // The bonus is drawn from a range, so the test checks its ends: from 100 the cash must
        // land between 5100 and 10099.
        EXPECT_GE(GameData::cash, 100 + 5000);
        EXPECT_LE(GameData::cash, 100 + 9999);
    } else {
        EXPECT_EQ(GameData::cash, 100);
    }
}

// WatchedWithEffectsOff is the case that would catch an unmute that ignores the player's setting;
// Skipped shows that a video which ran but was not watched pays nothing.
INSTANTIATE_TEST_SUITE_P(InterfaceScript, SubmitButtonVideo,
                         ::testing::Values(VideoCase{"NoVideoLoaded", false, false, true, false},
                                           VideoCase{"Watched", true, true, true, true},
                                           VideoCase{"Skipped", true, false, true, false},
                                           VideoCase{"WatchedWithEffectsOff", true, true, false, true}),
                         [](const ::testing::TestParamInfo<VideoCase>& info) { return std::string(info.param.name); });

TEST_F(InterfaceButtonCommands, AVideoAnsweredAfterTheInterfaceWentStillGivesTheSoundBack) {
    Ref<AudioSource> music(audio->PlayMusic("MainTheme", 1.0f, -1));
    FakeAdverts adverts;
    adverts.videoLoaded = true;
    ScopedPart<AdvertServices> installed(InterfaceLinks::adverts, adverts);
    std::function<void(bool)>& answer = adverts.answer;
    GameData::cash = 0;
    w.ui->OnButton("SubmitButton");
    // The interface goes while the video is still running. The callback is called after this, so
    // it must not depend on the destroyed screen to unmute the music.
    w.world.DestroyImmediate(w.canvas);
    ASSERT_TRUE(answer);
    answer(true);
    EXPECT_FALSE(music->mute);
    EXPECT_EQ(GameData::cash, 0);  // no screen left to show the bonus on
}

// --- the sound toggle -----------------------------------------------------------------------

struct ToggleCase {
    // The sound settings before the first press.
    bool muteAllSound, sfx, music;
};

class AudioToggle : public InterfaceButtonCommands, public ::testing::WithParamInterface<ToggleCase> {};

// The first press mutes everything. The second turns effects and music on even if they were off to
// begin with, so the toggle does not bring back the earlier mix.
TEST_P(AudioToggle, TwiceLeavesAllSoundOn) {
    const ToggleCase& c = GetParam();
    Data::muteAllSound = c.muteAllSound;
    Data::sfx = c.sfx;
    Data::music = c.music;
    Ref<AudioSource> music(audio->PlayMusic("MainTheme", 1.0f, -1));
    w.ui->OnButton("AudioToggleButton");
    EXPECT_TRUE(Data::muteAllSound);
    EXPECT_TRUE(music->mute);
    w.ui->OnButton("AudioToggleButton");
    EXPECT_FALSE(Data::muteAllSound);
    EXPECT_TRUE(Data::sfx);
    EXPECT_TRUE(Data::music);
    EXPECT_FALSE(music->mute);
}

// All four mixes of effects and music, each starting unmuted. A muted start has its own test
// below, since there the first press already turns the sound on.
INSTANTIATE_TEST_SUITE_P(InterfaceScript, AudioToggle,
                         ::testing::Values(ToggleCase{false, true, true}, ToggleCase{false, false, false},
                                           ToggleCase{false, false, true}, ToggleCase{false, true, false}));

TEST_F(InterfaceButtonCommands, AudioToggleFromMutedTurnsEffectsAndMusicOn) {
    Data::muteAllSound = true;
    Data::sfx = false;
    Data::music = false;
    Ref<AudioSource> music(audio->PlayMusic("MainTheme", 1.0f, -1));
    // The flags above are set directly, so the playing music is muted by hand; otherwise the last
    // check would have nothing to undo.
    audio->MuteMusic(true);
    w.ui->OnButton("AudioToggleButton");
    EXPECT_FALSE(Data::muteAllSound);
    EXPECT_TRUE(Data::sfx);
    EXPECT_TRUE(Data::music);
    EXPECT_FALSE(music->mute);
}

// --- HUD buttons ------------------------------------------------------------------------------

TEST_F(InterfaceButtonCommands, MedicalKitStaysInStockWithoutALivingHero) {
    // No hero is created in this test, so the press has nobody to heal and must not use up a kit.
    // The second half checks that an empty stock stays at 0 and does not go below.
    ArchiveData::GetInstance().SetHealthNum(2);
    w.ui->OnButton("MedicalButton");
    EXPECT_EQ(ArchiveData::GetInstance().GetHealthNum(), 2);
    ArchiveData::GetInstance().SetHealthNum(0);
    w.ui->OnButton("MedicalButton");
    EXPECT_EQ(ArchiveData::GetInstance().GetHealthNum(), 0);
}

TEST_F(InterfaceButtonCommands, TheMedicalKitKeyUsesTheKitOnlyWhileTheHudIsShown) {
    LogCapture log;
    w.hud->SetActive(false);
    w.virtualInput().SetButtonDown(InterfaceScript::kMedicalKitButton);
    RunFrames(w.world, 1);
    EXPECT_FALSE(log.Contains("OnButton received: MedicalButton"));
    // The key is let go and a frame passes before it is pressed again, so the next press counts as
    // a new one and not as the old one still held.
    w.virtualInput().SetButtonUp(InterfaceScript::kMedicalKitButton);
    w.hud->SetActive(true);
    RunFrames(w.world, 1);
    w.virtualInput().SetButtonDown(InterfaceScript::kMedicalKitButton);
    RunFrames(w.world, 1);
    // An exact count, so a key held for a frame may not send the command twice.
    EXPECT_EQ(log.Count("[InterfaceScript] OnButton received: MedicalButton"), 1);
}

TEST_F(InterfaceButtonCommands, TheMedicalKitKeyKeepsTheKitWhileTheHeroIsUnhurt) {
    Ravozi* hero = w.world.CreateObject("Ravozi")->AddComponent<Ravozi>();
    // The interface finds the hero through this global reference, so creating the object alone
    // would not be enough.
    Scripts::hammer = Ref<Component>(hero);
    ArchiveData::GetInstance().SetHealthNum(2);
    LogCapture log;
    // Press and release each get a frame of their own, so the two calls below are seen as two
    // separate presses.
    auto pressKey = [&] {
        w.virtualInput().SetButtonDown(InterfaceScript::kMedicalKitButton);
        RunFrames(w.world, 1);
        w.virtualInput().SetButtonUp(InterfaceScript::kMedicalKitButton);
        RunFrames(w.world, 1);
    };
    hero->characterData.health = hero->characterData.maxHealth;
    pressKey();
    // At full health the key is stopped before it becomes a command: there is no log line, and the
    // two kits stay.
    EXPECT_FALSE(log.Contains("OnButton received: MedicalButton"));
    EXPECT_EQ(ArchiveData::GetInstance().GetHealthNum(), 2);
    // Half health is the one thing changed between the presses, so it alone explains why the
    // second gets through.
    hero->characterData.health = hero->characterData.maxHealth * 0.5f;
    pressKey();
    EXPECT_EQ(log.Count("[InterfaceScript] OnButton received: MedicalButton"), 1);
    // The reference is global and outlives the fixture. Left set, it would point later tests at a
    // hero from a world that is gone, and some of them count on having none.
    Scripts::hammer.reset();
}

// Two stored guide steps before the press, and the second one after it.
struct GuideCase {
    int yinDao1, yinDao2, yinDao2After;
};

class VehicleEnterGuide : public InterfaceButtonCommands, public ::testing::WithParamInterface<GuideCase> {};

TEST_P(VehicleEnterGuide, MovesTheGuideOnAndPressesUseForOneFrame) {
    const GuideCase& c = GetParam();
    ArchiveData& archive = ArchiveData::GetInstance();
    archive.SetLocalArchiveData("YinDao1", c.yinDao1);
    archive.SetLocalArchiveData("YinDao2", c.yinDao2);
    w.ui->OnButton("VehicleEnter");
    // -1 matches none of the expected values, so a missing entry cannot pass for a stored 0 or 1.
    EXPECT_EQ(archive.GetLocalArchiveData("YinDao2", -1), c.yinDao2After);
    // The press shows up in the next frame and is gone one frame later, so a single touch cannot
    // get the hero in and straight out again.
    RunFrames(w.world, 1);
    EXPECT_TRUE(w.virtualInput().GetButtonDown("Use"));
    RunFrames(w.world, 1);
    EXPECT_FALSE(w.virtualInput().GetButton("Use"));
}

// The second step moves to 1 only if the first is already 1: {1, 0} gives 1 and {0, 0} stays 0. In
// the last case it is 1 already and must not go on to 2.
INSTANTIATE_TEST_SUITE_P(InterfaceScript, VehicleEnterGuide,
                         ::testing::Values(GuideCase{1, 0, 1}, GuideCase{0, 0, 0}, GuideCase{1, 1, 1}));

// --- menu screens -----------------------------------------------------------------------------

TEST_F(InterfaceButtonCommands, PlayWithOneUnlockedMissionGoesStraightIntoPlay) {
    GameData::unlockedMissions = 1;
    w.menu->SetActive(true);
    LogCapture log;
    w.ui->OnButton("PlayButton");
    // With a single mission there is nothing to choose, so the selection is skipped and the menu
    // ends at once.
    EXPECT_TRUE(GameData::skipMissionSelect);
    EXPECT_FALSE(w.menu->activeSelf());
    EXPECT_TRUE(log.Contains("[InterfaceScript] EndMenu called."));
}

TEST_F(InterfaceButtonCommands, PlayWithMoreUnlockedMissionsOpensTheModeChoice) {
    GameData::unlockedMissions = 4;
    w.menu->SetActive(true);
    LogCapture log;
    w.ui->OnButton("PlayButton");
    EXPECT_FALSE(GameData::skipMissionSelect);
    EXPECT_FALSE(log.Contains("EndMenu called."));
    // The mode choice is not expected straight after the press, so game time runs on for 1.6
    // seconds before the check.
    RunSeconds(w.world, 1.6);
    EXPECT_TRUE(w.missionChoice->activeSelf());
}

TEST_F(InterfaceButtonCommands, ModeChoiceAndMissionListMoveBetweenEachOther) {
    w.missionChoice->SetActive(true);
    w.ui->OnButton("MissionPlayBtn");
    EXPECT_FALSE(w.missionChoice->activeSelf());
    EXPECT_TRUE(w.missionSelect->activeSelf());
    // Each back button leads one screen up: from the mission list to the mode choice, and from
    // there to the menu. At each step the screen being left must close.
    w.ui->OnButton("MissionSelectBackButton");
    EXPECT_FALSE(w.missionSelect->activeSelf());
    EXPECT_TRUE(w.missionChoice->activeSelf());
    w.ui->OnButton("MissionChoiceBackButton");
    EXPECT_FALSE(w.missionChoice->activeSelf());
    EXPECT_TRUE(w.menu->activeSelf());
}

TEST_F(InterfaceButtonCommands, StartingFromTheMissionListPlaysTheLastUnlockedMission) {
    GameData::unlockedMissions = 7;
    // The stored mission differs from the unlocked count on purpose: the start has to replace 2
    // with 7, so a command that kept the old number would fail.
    GameData::mission = 2;
    FakeAnalytics analytics;
    ScopedPart<AnalyticsEvents> installed(InterfaceLinks::analytics, analytics);
    w.missionChoice->SetActive(true);  // the mode choice holds the button
    w.ui->OnButton("MissionStartGameButton");
    EXPECT_EQ(GameData::mission, 7);
    EXPECT_FALSE(w.missionChoice->activeSelf()) << "the mode choice stays over the mission";
    // The level-start event belongs to the level's start, not to this route into it.
    EXPECT_TRUE(analytics.events.empty());
}

}  // namespace
}  // namespace rv::test
