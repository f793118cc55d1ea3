// Auto-aim on touch builds: the hero's yaw snaps onto an enemy just off the camera's line.
#include "camera/CameraManager.h"
#include "characters/HeroFixture.h"
#include "platform/math/Mathf.h"

namespace rv::test {
namespace {

float TurnInOneFrame(bool mobile) {
    HeroWorld w;
    GameData::mobile = mobile;
    SceneObject* camera = w.world.CreateObject("Camera");
    camera->transform().SetPosition({0, 1, 0});
    CameraManager::activeCamera = camera;
    Ravozi* hero = w.Hero({0, 0, 2});
    Enemy* enemy = w.Spawn<Enemy>("EnemySoldier", {1, 0, 45});
    if (!hero || !enemy) {
        ADD_FAILURE() << "arena not built";
        return 0.0f;
    }
    enemy->allowInput = false;  // stands where it is
    hero->AllowInput(true);
    float before = hero->transform().eulerAngles().y;
    w.Frames(1);
    return Mathf::DeltaAngle(before, hero->transform().eulerAngles().y);
}

TEST(RavoziAutoAim, TouchBuildsTurnOntoTheEnemyDesktopBuildsDoNot) {
    float expected = std::atan2(1.0f, 45.0f) * 180.0f / 3.14159265f;
    EXPECT_NEAR(TurnInOneFrame(true), expected, 0.05f);
    EXPECT_NEAR(TurnInOneFrame(false), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace rv::test
