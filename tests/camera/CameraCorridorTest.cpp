// A narrow corridor with a low ceiling: whichever way the player turns the view, the camera stays
// out of the walls, keeps a clear view of the hero, and stops drawing the hero when it is pushed
// right up to him rather than fill the screen with the back of his head.
#include <gtest/gtest.h>

#include <map>

#include "CameraFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneObject.h"
#include "support/FrameRunner.h"

namespace rv::test {
namespace {

struct Box {
    Vector3 centre, size;
    bool Contains(const Vector3& p, float grow) const {
        return std::fabs(p.x - centre.x) < size.x * 0.5f + grow && std::fabs(p.y - centre.y) < size.y * 0.5f + grow &&
               std::fabs(p.z - centre.z) < size.z * 0.5f + grow;
    }
};

class CameraCorridor : public CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        physics = world->AddSystem<PhysicsWorld>();
        CameraManager::AddCamera();
        GameData::mouseSensitivity = 1.0f;
        // A corridor 2.4 m wide and 3 m high running along z, closed 1.5 m behind the hero.
        walls = {{{-1.45f, 1.5f, 0}, {0.5f, 3, 60}}, {{1.45f, 1.5f, 0}, {0.5f, 3, 60}},
                 {{0, 3.25f, 0}, {3.4f, 0.5f, 60}},  {{0, 1.5f, -1.75f}, {3.4f, 3, 0.5f}}};
        for (const Box& b : walls) {
            SceneObject* wall = world->CreateObject("Wall");
            wall->transform().SetPosition(b.centre);
            wall->AddComponent<BoxCollider>()->size = b.size;
        }
        hero = world->CreateObject("Hero");
        hero->SetLayer(Layers::NameToLayer("Ravozi"));
        physics->SyncTransforms();
        CameraManager::UpdateSettings("Ravozi", hero);
        CameraManager::AllowInput(true);
        script().axisReader = [this](std::string_view name) { return name == "Mouse X" ? turn : 0.0f; };
    }
    Vector3 TargetPoint() { return world->Find("Camera1Target")->transform().position(); }

    PhysicsWorld* physics = nullptr;
    std::vector<Box> walls;
    SceneObject* hero = nullptr;
    float turn = 0.0f;
};

TEST_F(CameraCorridor, TurningAllTheWayRoundNeverPutsTheCameraInAWall) {
    turn = 5.0f;  // 12 degrees a frame with the hero's sensitivity
    int hidden = 0;
    for (int frame = 0; frame < 90; ++frame) {
        RunFrames(*world, 1);
        const Vector3 c = camera().transform().position();
        for (const Box& b : walls) ASSERT_FALSE(b.Contains(c, 0.05f)) << "frame " << frame << " at " << c.x << "," << c.y << "," << c.z;
        ASSERT_FALSE(physics->Linecast(TargetPoint(), c)) << "frame " << frame << ": a wall between the hero and the view";
        const int heroBit = 1 << Layers::NameToLayer("Ravozi");
        const bool heroDrawn = (camera().GetComponent<Camera>()->cullingMask & heroBit) != 0;
        const float near = Vector3::Distance(c, TargetPoint());
        if (!heroDrawn) ++hidden;
        EXPECT_TRUE(heroDrawn || near < CameraScript::kHideTargetDistance) << "frame " << frame;
        EXPECT_TRUE(!heroDrawn || near >= CameraScript::kHideTargetDistance - 1e-3f) << "frame " << frame;
    }
    EXPECT_GT(hidden, 0) << "facing a side wall the camera is pressed against the hero";
    // Looking down the corridor again, the camera stands back and draws the hero.
    turn = 0.0f;
    RunFrames(*world, 2);
    EXPECT_GT(Vector3::Distance(camera().transform().position(), TargetPoint()), CameraScript::kHideTargetDistance);
}

}  // namespace
}  // namespace rv::test
