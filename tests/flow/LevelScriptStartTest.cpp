// A whole "Game" visit in a level world: the interface starts the mission through the level (the
// mission number capped at the last mission), and the pause key then reaches the level only once
// it accepts input.
#include <gtest/gtest.h>

#include <SDL_events.h>

#include "camera/CameraManager.h"
#include "characters/HeroFixture.h"
#include "core/GameData.h"
#include "core/InputManager.h"
#include "flow/InterfaceScript.h"
#include "flow/LevelScript.h"
#include "core/Scripts.h"
#include "missions/MissionLinks.h"
#include "missions/MissionManager.h"
#include "support/FrameRunner.h"
#include "ui/GamePanel.h"

namespace rv::test {
namespace {

// Runs LevelScript and InterfaceScript together with mission content in a hero world, to check the
// start of a mission and the path of the pause key. SetUp creates the input manager under the boot
// object and the scene groups for missions 1 and 30. One test lets the HUD start a mission by
// itself within two frames, and the other sends real key events through the input system to the
// level.
class LevelScriptStartTest : public ::testing::Test {
protected:
    HeroWorld level;
    InputManager* input = nullptr;

    void SetUp() override {
        // The boot object and the input manager come before any level, since a level created
        // without them switches to the start scene instead of registering.
        SceneObject* boot = level.world.CreateObject("StartUp");
        level.world.MarkPersistent(boot);
        input = level.world.CreateObject("InputManager", boot)->AddComponent<InputManager>();
        Scripts::inputManager = Ref<InputManager>(input);
        for (const char* group : {"Street", "Buildings", "Misc"}) level.world.CreateObject(group);
        SceneObject* holder = level.world.CreateObject("Mission");
        // Only the first and the last mission get a group; 30 is the number that a request for 31
        // is reduced to.
        for (int n : {1, 30}) {
            SceneObject* group = level.world.CreateObject("Mission" + std::to_string(n), holder);
            level.world.CreateObject("Misc", group);
            level.world.CreateObject("Units", group);
            level.world.CreateObject("HiddenPackage", group)->transform().SetPosition({1, 0, 1});
        }
        level.world.CreateObject("HammerSpawnDefault");
    }
    // Queues a real SDL key event and runs one frame, so that the input system has read it by the
    // time this returns.
    void Key(bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = SDL_SCANCODE_P;
        level.input->QueueEvent(e);
        RunFrames(level.world, 1, CombatWorld::kStep);
    }
    // Press and release fall in separate frames, so the next call counts as a new key press and
    // not as a key still held.
    void PressPause() {
        Key(true);
        Key(false);
    }
};

TEST_F(LevelScriptStartTest, StartsTheLastMissionForANumberBeyondIt) {
    GameData::mission = 31;
    Data::scene = "Level";
    auto* levelScript = level.world.CreateObject("Level")->AddComponent<LevelScript>();
    SceneObject* canvas = level.world.CreateObject("Interface");
    SceneObject* hud = level.world.CreateObject("GamePanel", canvas);
    // Hidden at first, so that finding it active at the end proves the interface opened it.
    hud->SetActive(false);
    hud->AddComponent<GamePanel>();
    GameData::skipGetReady = true;  // the HUD opens the mission as soon as it starts
    canvas->AddComponent<InterfaceScript>();
    RunFrames(level.world, 2, CombatWorld::kStep);
    // The flag is static and this fixture has no TearDown, so it is put back before the checks.
    GameData::skipGetReady = false;
    EXPECT_EQ(GameData::mission, 30);
    EXPECT_EQ(MissionManager::missionData.mission, 30);
    EXPECT_TRUE(MissionManager::missionInProgress);
    EXPECT_TRUE(levelScript->acceptUserInput);
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_EQ(Data::scene, "Level");
}

// The same key is sent three times. The first is ignored, the second pauses, and the third
// resumes, which also shows that keys are still read while the time scale is 0.
TEST_F(LevelScriptStartTest, PauseKeyActsOnlyOnceTheLevelAcceptsInput) {
    auto* levelScript = level.world.CreateObject("Level")->AddComponent<LevelScript>();
    PressPause();
    EXPECT_FALSE(Data::pause);  // the mission is not set up yet
    levelScript->acceptUserInput = true;
    PressPause();
    EXPECT_TRUE(Data::pause);
    EXPECT_FLOAT_EQ(level.world.time().timeScale(), 0.0f);
    PressPause();
    EXPECT_FALSE(Data::pause);
    EXPECT_FLOAT_EQ(level.world.time().timeScale(), 1.0f);
}

}  // namespace
}  // namespace rv::test
