/*
 * Checks that a scene change swaps content at the right moment and leaves the old scene alone when
 * the new one cannot be loaded. Every test loads a first scene, asks for another at once, at the
 * end of a frame or asynchronously, and steps the World with test::RunFrames. What World::Find
 * returns, together with activeScene(), shows which scene is live, while a static Awake counter
 * shows whether an incoming scene has woken yet.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "support/FrameRunner.h"
#include "platform/core/BuildPaths.h"

namespace rv {
namespace {

// The loader creates this component from scene content, so the count is static: a test can read it
// without holding an instance.
struct TestSceneMarker : Component {
    static int awakes;
    void Awake() override { ++awakes; }
};
int TestSceneMarker::awakes = 0;
RV_REGISTER_COMPONENT(TestSceneMarker);

struct SceneFixture : ::testing::Test {
    Resources res{{std::string(RAVOZI_TEST_DATA) + "/templates"}};
    World world;
    SceneManager* scenes = world.AddSystem<SceneManager>(world, res);
    // The static count outlives a test, so it starts from zero for each one.
    void SetUp() override { TestSceneMarker::awakes = 0; }
};

TEST_F(SceneFixture, SwitchKeepsPersistentObjectsOnly) {
    scenes->LoadSceneNow("Arena");
    EXPECT_EQ(scenes->activeScene(), "Arena");
    EXPECT_TRUE(scenes->settings().value("fog", false));
    SceneObject* boot = world.CreateObject("Boot");
    world.CreateObject("Child", boot);
    world.MarkPersistent(boot);
    // A Ref turns false once its object is destroyed, so one handle serves before and after the
    // switch.
    Ref<SceneObject> gun(world.Find("ArenaGun"));
    ASSERT_TRUE(gun);
    EXPECT_EQ(gun->transform().position(), (Vector3{0, 1, 0}));

    scenes->LoadScene("Menu");  // takes effect at the end of the frame
    EXPECT_TRUE(gun);
    test::RunFrames(world, 1);
    EXPECT_FALSE(gun);
    EXPECT_EQ(scenes->activeScene(), "Menu");
    EXPECT_NE(world.Find("Boot/Child"), nullptr);
    EXPECT_NE(world.Find("MenuRoot"), nullptr);
}

TEST_F(SceneFixture, ABrokenSceneLeavesTheOldOneInPlace) {
    scenes->LoadSceneNow("Menu");
    // The immediate load throws to its caller; the queued load below fails inside the frame, so it
    // reports through the log instead.
    EXPECT_THROW(scenes->LoadSceneNow("Broken"), ContentError);
    LogCapture log;
    scenes->LoadScene("Broken");
    test::RunFrames(world, 1);
    EXPECT_TRUE(log.Contains("[SceneManager] cannot load scene \"Broken\": Scenes/Broken.json: /objects/0/components/0/type"));
    EXPECT_EQ(scenes->activeScene(), "Menu");
    EXPECT_NE(world.Find("MenuRoot"), nullptr);
}

TEST_F(SceneFixture, AsyncLoadReportsProgressAndHoldsActivation) {
    scenes->LoadSceneNow("Menu");
    TestSceneMarker::awakes = 0;
    auto op = scenes->LoadSceneAsync("Arena");
    op->allowSceneActivation = false;
    std::vector<float> progress;
    // Five frames are enough for loading to reach the hold point, where progress stops at 0.9
    // until activation is allowed.
    for (int i = 0; i < 5; ++i) {
        test::RunFrames(world, 1);
        progress.push_back(op->progress());
    }
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(TestSceneMarker::awakes, 0);  // nothing of the new scene wakes while held
    EXPECT_NE(world.Find("MenuRoot"), nullptr);
    EXPECT_EQ(world.Find("Floor"), nullptr);  // staged objects are inactive
    op->allowSceneActivation = true;
    test::RunFrames(world, 1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(TestSceneMarker::awakes, 1);
    EXPECT_EQ(world.Find("MenuRoot"), nullptr);
    ASSERT_NE(world.Find("Floor"), nullptr);
    // With no parent, Floor has ended up as a root object of the world.
    EXPECT_EQ(world.Find("Floor")->transform().parent(), nullptr);
    EXPECT_EQ(scenes->activeScene(), "Arena");
}

TEST_F(SceneFixture, AsyncLoadOfAMissingSceneFailsCleanly) {
    scenes->LoadSceneNow("Menu");
    // A missing file does not throw here. The operation ends as done with an error text, so
    // isDone() alone does not mean success.
    auto op = scenes->LoadSceneAsync("Nowhere");
    test::RunFrames(world, 2);
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(op->error().find("Scenes/Nowhere.json: file not found"), std::string::npos);
    EXPECT_EQ(scenes->activeScene(), "Menu");
}

}  // namespace
}  // namespace rv
