// A headless run of a scene file: the level's camera follows a hero walking a square, frame by
// frame, through set changes and a pause.
#include <gtest/gtest.h>

#include "CameraFixture.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "support/FrameRunner.h"
#include "platform/core/BuildPaths.h"

namespace rv {

// Walks the sides of a square in game time, turning to face where it goes.
class CameraTestWalker : public Component {
public:
    float speed = 4.0f;
    float side = 8.0f;
    static void DescribeFields(FieldTable& f) { f.Add("speed", &CameraTestWalker::speed).Add("side", &CameraTestWalker::side); }
    void Update() override {
        walked_ += speed * time().deltaTime();
        float lap = std::fmod(walked_, 4.0f * side);
        int leg = static_cast<int>(lap / side);
        float along = lap - static_cast<float>(leg) * side;
        const Vector3 corners[4] = {{0, 0, 0}, {0, 0, side}, {side, 0, side}, {side, 0, 0}};
        Vector3 from = corners[leg], to = corners[(leg + 1) % 4];
        transform().SetPosition(from + (to - from).normalized() * along);
        transform().SetForward(to - from);
    }

private:
    float walked_ = 0.0f;
};

RV_REGISTER_COMPONENT(CameraTestWalker);

namespace test {
namespace {

class CameraSceneTest : public CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        scenes = world->AddSystem<SceneManager>(*world, sceneResources);
        world->SetResources(&sceneResources);
        scenes->LoadSceneNow("CameraFollow");
        CameraManager::Initialize(*world);
        CameraManager::AddCamera();
        hero = world->Find("Hero");
        ASSERT_NE(hero, nullptr);
    }
    Resources sceneResources{{std::string(RAVOZI_TEST_DATA) + "/camera", std::string(RAVOZI_SOURCE_DIR) + "/content",
                              std::string(RAVOZI_GENERATED_DIR)}};
    SceneManager* scenes = nullptr;
    SceneObject* hero = nullptr;
};

TEST_F(CameraSceneTest, CameraFollowsTheWalkingHeroEveryFrame) {
    CameraManager::UpdateSettings("Ravozi", hero);
    AmbientManager::SetAmbientStyle(*world, "Level1", {});
    Vector3 previousHero = hero->transform().position();
    float travelled = 0.0f;
    for (int frame = 0; frame < 8 * 60; ++frame) {
        RunFrames(*world, 1);
        Vector3 h = hero->transform().position();
        travelled += Vector3::Distance(h, previousHero);
        previousHero = h;
        // The target point keeps its own heading (no look input), so the offsets stay in world axes.
        Vector3 want = h + Vector3{0, 1.45f, 0} + Vector3{0.75f, 0.6f, -3.6f};
        ASSERT_TRUE(Vector3::Approximately(camera().transform().position(), want, 1e-3f)) << "frame " << frame;
        Vector3 look = (h + Vector3{0, 1.45f, 0} + Vector3{0.55f, 0.1f, 4.0f} - want).normalized();
        ASSERT_GT(Vector3::Dot(camera().transform().forward(), look), 0.9999f) << "frame " << frame;
    }
    EXPECT_GT(travelled, 30.0f);  // a whole lap of the square
}

TEST_F(CameraSceneTest, PauseSetKeepsMovingInRealTimeAndRestores) {
    CameraManager::UpdateSettings("Ravozi", hero);
    RunFrames(*world, 30);
    Vector3 before = camera().transform().position();
    // Pausing: the game clock stops, the pause set glides the camera out in real time.
    world->time().SetTimeScale(0.0f);
    CameraManager::UpdateSettings("Pause", hero);
    RunFrames(*world, 300);
    Vector3 h = hero->transform().position();
    Vector3 pauseWanted = h + Vector3{0, 1.2f, 0} + Vector3{1.8f, 1.6f, -5.0f};
    EXPECT_GT(Vector3::Distance(camera().transform().position(), before), 1.0f);
    EXPECT_LT(Vector3::Distance(camera().transform().position(), pauseWanted), 0.05f);
    EXPECT_TRUE(Vector3::Approximately(hero->transform().position(), h));  // the hero stood still
    // Back to play.
    world->time().SetTimeScale(1.0f);
    CameraManager::UpdateSettings("Ravozi", hero);
    RunFrames(*world, 1);
    Vector3 back = hero->transform().position() + Vector3{0, 1.45f, 0} + Vector3{0.75f, 0.6f, -3.6f};
    EXPECT_TRUE(Vector3::Approximately(camera().transform().position(), back, 1e-3f));
}

}  // namespace
}  // namespace test
}  // namespace rv
