// The level component: the boot check, the camera it creates, pausing and resuming (time scale,
// effects, music at the player's volume), repeated pause requests, leaving while paused, and what
// its destruction puts back.
#include "flow/LevelScript.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/GameStatics.h"
#include "camera/CameraData.h"
#include "camera/CameraManager.h"
#include "core/AudioManager.h"
#include "core/Data.h"
#include "core/Dictionary.h"
#include "core/GameData.h"
#include "core/InputManager.h"
#include "flow/InterfaceScript.h"
#include "core/Scripts.h"
#include "core/TextLoader.h"
#include "missions/MissionLinks.h"
#include "missions/MissionManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTestClips.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "support/FrameRunner.h"
#include "platform/core/BuildPaths.h"
#include "support/PanelFakes.h"

namespace rv::test {
namespace {

// Drives LevelScript directly, with the shipped shared data, real audio and input managers and a
// silent sound backend. Most tests create a level through AddLevel, pause, resume or leave it, and
// then read the results from the shared statics, the world's clock and the playing sounds. Others
// add an InterfaceScript, which registers itself so that a pause also reaches the HUD and the
// camera, and check the music fade and the delayed reload. The boot object and its managers must
// exist before a level or interface is created, because both look for them at that moment.
constexpr float kPauseVolume = 0.25f;  // content/Data/Shared.txt, Misc
constexpr float kPlayVolume = 0.7f;

// A "Game" visit: shipped shared content, silent sound output with one music and one effect
// clip, the boot object with the audio and input managers, and the level component.
class LevelScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameStatics::ResetToDefaults();
        // The real content file is read, so the pause volumes come from the same keys as in the
        // game and the two constants above must follow any change there.
        std::ifstream in(std::string(RAVOZI_SOURCE_DIR) + "/content/Data/Shared.txt", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        Data::Shared = std::make_shared<Dictionary>();
        TextLoader::LoadText(text.str(), *Data::Shared, "Shared.txt");
        world.SetResources(&resources);
        scenes = world.AddSystem<SceneManager>(world, resources);
        sound = world.AddSystem<AudioSystem>(world, std::make_unique<NullAudioBackend>(32));
        // Clips are registered under their full path, while the tests ask for the short name:
        // PlayMusic("MainTheme") finds Audio/Music/MainTheme_MSC, and PlaySFX("Vehicles/TankLoop")
        // finds Audio/SFX/Vehicles/TankLoop_SFX.
        sound->AddClip("Audio/Music/MainTheme_MSC", ToneClip("MainTheme_MSC", 5.0f));
        sound->AddClip("Audio/SFX/Vehicles/TankLoop_SFX", ToneClip("TankLoop_SFX", 1.0f));
        boot = world.CreateObject("StartUp");
        world.MarkPersistent(boot);
        audio = world.CreateObject("AudioManager", boot)->AddComponent<AudioManager>();
        audio->settingKeeper = &soundSetting;
        Scripts::audioManager = Ref<AudioManager>(audio);
        input = world.CreateObject("InputManager", boot)->AddComponent<InputManager>();
        Scripts::inputManager = Ref<InputManager>(input);
    }
    void TearDown() override { GameStatics::ResetToDefaults(); }

    // Called by each test after its own preparation, not by SetUp, because the level does its boot
    // check and registers as soon as the component is added.
    LevelScript* AddLevel() { return world.CreateObject("Level")->AddComponent<LevelScript>(); }

    // Must stay above the world, which holds its address and has to be destroyed first.
    Resources resources{{std::string(RAVOZI_SOURCE_DIR) + "/content", std::string(RAVOZI_GENERATED_DIR)}};
    World world{3};
    SceneManager* scenes = nullptr;
    AudioSystem* sound = nullptr;
    SceneObject* boot = nullptr;
    AudioManager* audio = nullptr;
    FakeSoundSettingKeeper soundSetting;
    InputManager* input = nullptr;
};

// No frame is run, so registration, the camera and the pause callbacks must all be in place once
// the component has been added.
TEST_F(LevelScriptTest, CreatedRegistersAndMakesTheCamera) {
    LevelScript* level = AddLevel();
    EXPECT_FALSE(level->switching());
    EXPECT_EQ(Scripts::levelScript.get(), level);
    ASSERT_TRUE(CameraManager::activeCamera);
    EXPECT_EQ(CameraManager::cameraList.size(), 1u);
    // The pause key reaches this level through the input manager.
    EXPECT_TRUE(input->pauseGame);
    EXPECT_TRUE(input->unPauseGame);
}

TEST_F(LevelScriptTest, WithoutTheBootObjectSwitchesToStartUp) {
    world.DestroyImmediate(boot);
    // The shared links are cleared as well, so that the level finds nothing left of the boot
    // object.
    Scripts::inputManager.reset();
    Scripts::audioManager.reset();
    LogCapture log;
    LevelScript* level = AddLevel();
    EXPECT_TRUE(level->switching());
    EXPECT_TRUE(log.Contains("[LevelScript] Switching to StartUp scene!"));
    // A level that is switching away must neither register nor create a camera, since other code
    // would take it for a running one.
    EXPECT_FALSE(Scripts::levelScript);
    EXPECT_FALSE(CameraManager::activeCamera);
    RunFrames(world, 1);  // its frame step has nothing to drive and must not fail
}

// One row of the pause table: the steps to run, the state before them, and the state expected
// afterwards.
struct PauseCase {
    const char* name;
    const char* steps;  // P = PauseGame, U = UnPauseGame
    float startTimeScale;
    float userMusicVolume;
    bool paused;
    float timeScale;
    float musicFactor;  // the music's volume over the player's own music volume
};

class LevelPauseTable : public LevelScriptTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(LevelPauseTable, EndsInTheExpectedState) {
    const PauseCase& c = GetParam();
    Data::musicVolume = c.userMusicVolume;
    LevelScript* level = AddLevel();
    world.time().SetTimeScale(c.startTimeScale);
    Ref<AudioSource> music(audio->PlayMusic("MainTheme", 1.0f, -1));
    Ref<AudioSource> effect(audio->PlaySFX("Vehicles/TankLoop", 1.0f, -1));
    ASSERT_TRUE(music);
    ASSERT_TRUE(effect);
    // The steps run back to back with no frame between them, so every pause and resume has to take
    // full effect within its own call.
    for (const char* s = c.steps; *s; ++s) {
        if (*s == 'P') level->PauseGame();
        if (*s == 'U') level->UnPauseGame();
    }
    EXPECT_EQ(Data::pause, c.paused);
    EXPECT_FLOAT_EQ(world.time().timeScale(), c.timeScale);
    // The expected volume is the player's volume times the factor. With a player volume of 0.4 the
    // music plays at 0.1 while paused (0.4 * 0.25) and at 0.28 after resuming (0.4 * 0.7).
    EXPECT_NEAR(music->volume, c.userMusicVolume * c.musicFactor, 1e-6f);
    // Effects are muted for exactly as long as the game is paused, while music only gets quieter.
    EXPECT_EQ(effect->mute, c.paused);
}

INSTANTIATE_TEST_SUITE_P(
    LevelScript, LevelPauseTable,
    ::testing::Values(
        // Untouched music keeps the volume it was started with.
        PauseCase{"Nothing", "", 1.0f, 1.0f, false, 1.0f, 1.0f},
        PauseCase{"Pause", "P", 1.0f, 1.0f, true, 0.0f, kPauseVolume},
        PauseCase{"PauseResume", "PU", 1.0f, 1.0f, false, 1.0f, kPlayVolume},
        // The player's quieter music stays quieter after a pause.
        PauseCase{"UserVolumeSurvives", "PU", 1.0f, 0.4f, false, 1.0f, kPlayVolume},
        PauseCase{"UserVolumeWhilePaused", "P", 1.0f, 0.4f, true, 0.0f, kPauseVolume},
        // A second pause must not save the paused time scale: the resume would freeze the game.
        PauseCase{"SecondPauseIgnored", "PPU", 1.0f, 1.0f, false, 1.0f, kPlayVolume},
        PauseCase{"ResumeRestoresSlowMotion", "PU", 0.1f, 1.0f, false, 0.1f, kPlayVolume},
        PauseCase{"SecondPauseInSlowMotion", "PPPU", 0.1f, 1.0f, false, 0.1f, kPlayVolume},
        // A resume without a pause changes nothing, not even a slowed time scale.
        PauseCase{"ResumeWithoutPause", "U", 0.1f, 1.0f, false, 0.1f, 1.0f},
        PauseCase{"SecondResumeIgnored", "PUU", 0.5f, 1.0f, false, 0.5f, kPlayVolume},
        PauseCase{"PauseTwice", "PUP", 1.0f, 0.6f, true, 0.0f, kPauseVolume}),
    [](const ::testing::TestParamInfo<PauseCase>& info) { return std::string(info.param.name); });

// Resuming normally unmutes the effects, as the table shows. With all sound switched off it must
// not, or a pause would bring the sound back against the player's setting.
TEST_F(LevelScriptTest, SoundOffLeavesTheEffectsAlone) {
    LevelScript* level = AddLevel();
    Ref<AudioSource> effect(audio->PlaySFX("Vehicles/TankLoop", 1.0f, -1));
    ASSERT_TRUE(effect);
    Data::muteAllSound = true;
    effect->mute = true;  // as the mute key left it
    level->PauseGame();
    level->UnPauseGame();
    EXPECT_TRUE(effect->mute);
}

TEST_F(LevelScriptTest, LeavingWhilePausedResumesFirst) {
    for (const char* how : {"next", "retry", "quit"}) {
        SCOPED_TRACE(how);
        // Each way of leaving gets its own level, which is destroyed at the end of the pass so
        // that the next one registers afresh.
        LevelScript* level = AddLevel();
        world.time().SetTimeScale(1.0f);
        level->PauseGame();
        LogCapture log;
        // Copied into a string because == on two const char pointers would compare addresses and
        // not the text.
        std::string way = how;
        if (way == "next") level->NextLevel();
        if (way == "retry") level->RetryGame();
        if (way == "quit") level->QuitGame();
        // Checked before any frame runs: leaving has to clear the pause itself, or the next scene
        // would begin with its clock stopped.
        EXPECT_FALSE(Data::pause);
        EXPECT_FLOAT_EQ(world.time().timeScale(), 1.0f);
        EXPECT_TRUE(log.Contains(way == "next"    ? "[LevelScript] Attempt to go to next Level"
                                 : way == "retry" ? "[LevelScript] Attempt to retry Level"
                                                  : "[LevelScript] Attempt to quit Level"));
        world.DestroyImmediate(level->gameObject());
    }
}

TEST_F(LevelScriptTest, LeavingStopsAllSound) {
    LevelScript* level = AddLevel();
    Ref<AudioSource> music(audio->PlayMusic("MainTheme", 1.0f, -1));
    ASSERT_TRUE(music);
    level->QuitGame();
    RunFrames(world, 1);
    // The reference turns false once its audio source no longer exists, so this proves the music
    // was removed and not merely silenced.
    EXPECT_FALSE(music);
}

TEST_F(LevelScriptTest, DestroyedPutsTimeAndListenerBack) {
    LevelScript* level = AddLevel();
    // The pause leaves the time scale at 0. Together with the two changes below, all three values
    // differ from their defaults before the level goes, so each check proves a real reset.
    level->PauseGame();
    sound->SetMasterVolume(0.3f);
    world.time().SetFixedDeltaTime(0.002f);  // bullet time's physics step
    world.DestroyImmediate(level->gameObject());
    EXPECT_FLOAT_EQ(world.time().timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(world.time().fixedDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(sound->masterVolume(), 1.0f);
    EXPECT_FALSE(Scripts::levelScript);
    // A pause key after the level is gone has nothing to call.
    EXPECT_FALSE(input->pauseGame);
}

TEST_F(LevelScriptTest, MissingMusicVolumeIsAMissingKeyError) {
    LevelScript* level = AddLevel();
    // Removed after the level exists, so the missing key is first met in PauseGame. That method
    // must read the volume before it changes any state, or the throw would leave the game frozen
    // without being marked paused.
    Data::Shared->Get("Misc").d()->Remove("MusicPauseVolume");
    EXPECT_THROW(level->PauseGame(), std::exception);
    // Nothing half-done: the game is neither frozen nor marked paused.
    EXPECT_FALSE(Data::pause);
    EXPECT_FLOAT_EQ(world.time().timeScale(), 1.0f);
}

TEST_F(LevelScriptTest, LevelCompleteStopsPausing) {
    LevelScript* level = AddLevel();
    level->LevelComplete();
    EXPECT_FALSE(Data::pausingAllowed);
}

// The level reaches the interface through Scripts, so one PauseGame call must hide the HUD, show
// the pause panel and switch the camera. Resuming has to undo all three.
TEST_F(LevelScriptTest, InterfaceHidesTheHudAndRestoresTheCameraAroundAPause) {
    LevelScript* level = AddLevel();
    SceneObject* canvas = world.CreateObject("Interface");
    SceneObject* hud = world.CreateObject("GamePanel", canvas);
    SceneObject* pausePanel = world.CreateObject("PausePanel", canvas);
    pausePanel->SetActive(false);
    auto* ui = canvas->AddComponent<InterfaceScript>();
    EXPECT_EQ(Scripts::interfaceScript.get(), ui);
    SceneObject* hero = world.CreateObject("Hero");
    // Gives the camera a setting and a target of its own before the pause, so that the test can
    // tell a true restore from a plain return to "Default" with no target.
    CameraManager::UpdateSettings("Default", hero);
    level->PauseGame();
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_TRUE(pausePanel->activeSelf());
    EXPECT_EQ(CameraManager::activeCameraData()->settings, "Pause");
    level->UnPauseGame();
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_FALSE(pausePanel->activeSelf());
    EXPECT_EQ(CameraManager::activeCameraData()->settings, "Default");
    auto target = CameraManager::GetSetting("target");
    ASSERT_TRUE(target);
    // Settings are variants, and std::get throws if another type is held, so the type is asserted
    // first.
    ASSERT_TRUE(std::holds_alternative<Ref<SceneObject>>(*target));
    EXPECT_EQ(std::get<Ref<SceneObject>>(*target).get(), hero);
}

TEST_F(LevelScriptTest, MusicFadeOutStartsFromTheCurrentLevelAndCompounds) {
    Data::musicVolume = 0.5f;
    auto* ui = world.CreateObject("Interface")->AddComponent<InterfaceScript>();
    Ref<AudioSource> music(audio->PlayMusic("MainTheme", 1.0f, -1));
    ASSERT_TRUE(music);
    ASSERT_FLOAT_EQ(music->volume, 0.5f);
    // The first step is taken inside this call, before any wait, which is why the volume has
    // already dropped on the next line.
    ui->StartMusicFadeOut();
    EXPECT_NEAR(music->volume, 0.5f * 0.99f, 1e-6f);  // not "MusicVolume" of the content
    RunSeconds(world, 0.025);
    // Each step multiplies the volume reached so far by a smaller factor: 0.5 becomes 0.495 at
    // 0.99, then 0.4851 at 0.98.
    EXPECT_NEAR(music->volume, 0.5f * 0.99f * 0.98f, 1e-6f);
    // The waits add up to 2.475 s, and 5 s leaves ample room for the rounding.
    RunSeconds(world, 5.0);  // 99 waits of 0.025 s, each rounded up to whole frames
    EXPECT_FALSE(ui->musicFadeOutRunning());
    EXPECT_LT(music->volume, 1e-6f);
}

// The fade acts on the playing music, so one left running would also pull down the track that
// starts next.
TEST_F(LevelScriptTest, StoppedMusicFadeOutLeavesTheNextMusicAlone) {
    auto* ui = world.CreateObject("Interface")->AddComponent<InterfaceScript>();
    Ref<AudioSource> menuMusic(audio->PlayMusic("MainTheme", 1.0f, -1));
    ui->StartMusicFadeOut();
    // Long enough for several steps, so the fade is stopped partway and not before it has begun.
    RunSeconds(world, 0.1);
    ui->StopMusicFadeOut();  // as the mission's start does
    audio->StopAllMusic();
    Ref<AudioSource> missionMusic(audio->PlayMusic("MainTheme", 1.0f, -1));
    ASSERT_TRUE(missionMusic);
    // A fade still running would take about forty steps of 0.025 s in this time and clearly lower
    // the volume.
    RunSeconds(world, 1.0);
    EXPECT_FLOAT_EQ(missionMusic->volume, 1.0f);
}

// The parameter chooses the way out: true retries the level, false ends the game and returns to
// the menu.
class LevelLeaveTest : public LevelScriptTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LevelLeaveTest, ReloadsGameAfterTheWait) {
    const bool retry = GetParam();
    LevelScript* level = AddLevel();
    SceneObject* canvas = world.CreateObject("Interface");
    SceneObject* results = world.CreateObject("ResultsPanel", canvas);
    auto* ui = canvas->AddComponent<InterfaceScript>();
    // Leaving starts from a paused game, so the interface has to get the clock running again as
    // well as change the screen.
    level->PauseGame();
    LogCapture log;
    if (retry)
        ui->RetryGame();
    else
        ui->EndGame(true);
    // The results, the scene name, the time scale and the camera change within the call; only the
    // reload itself waits.
    EXPECT_FALSE(results->activeSelf());
    EXPECT_EQ(Data::scene, retry ? "Level" : "Menu");
    EXPECT_EQ(Data::autoToMission, !retry);
    EXPECT_FLOAT_EQ(world.time().timeScale(), 1.0f);
    EXPECT_EQ(CameraManager::activeCameraData()->settings, "HammerSky");
    // The reload has not been requested at 0.8 s and must have been by 1.0 s. The text searched
    // for is common to the retry and quit messages, so either one coming early would fail.
    RunSeconds(world, 0.8);
    EXPECT_FALSE(log.Contains("Attempt to"));
    RunSeconds(world, 0.2);  // the level reloads "Game": nothing made above may be touched now
    EXPECT_TRUE(log.Contains(retry ? "[LevelScript] Attempt to retry Level" : "[LevelScript] Attempt to quit Level"));
    EXPECT_FALSE(Data::pause);  // a new visit never starts paused
}

INSTANTIATE_TEST_SUITE_P(LevelScript, LevelLeaveTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Retry" : "EndGame");
                         });

// Counterpart of the level's boot check. The interface hides its whole canvas and stays out of
// Scripts, so a pause finds no interface to call.
TEST_F(LevelScriptTest, InterfaceWithoutTheBootObjectDeactivates) {
    world.DestroyImmediate(boot);
    LogCapture log;
    SceneObject* canvas = world.CreateObject("Interface");
    auto* ui = canvas->AddComponent<InterfaceScript>();
    EXPECT_TRUE(ui->deactivated());
    EXPECT_FALSE(canvas->activeSelf());
    EXPECT_TRUE(log.Contains("[InterfaceScript] Deactivating InterfaceScript."));
    EXPECT_FALSE(Scripts::interfaceScript);
}

}  // namespace
}  // namespace rv::test
