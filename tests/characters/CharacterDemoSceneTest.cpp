#include <gtest/gtest.h>

#include <cmath>

#include "characters/MotorFixture.h"

namespace rv::test {
namespace {

// A headless walk across a small course: flat floor, a 0.2 m step, a 20 degree ramp up to a
// 2 m ledge, and a platform at ledge height that drifts sideways.
class CharacterDemoScene : public MotorFixture {};

TEST_F(CharacterDemoScene, CapsuleWalksAcrossFloorStepRampAndPlatform) {
    Box("Floor", {0, -0.5f, 10}, {20, 1, 40});
    Box("Step", {0, 0.1f, 6}, {6, 0.2f, 4});
    // The ramp rises 2 m over z = 8..(8 + 2 / tan 20); a box tilted about X.
    const float rise = 2.0f, run = rise / std::tan(20.0f * Mathf::Deg2Rad);
    SceneObject* ramp = Box("Ramp", {0, rise * 0.5f - 0.5f * std::cos(20.0f * Mathf::Deg2Rad) + 0.1f, 8.0f + run * 0.5f},
                            {6, 1, run / std::cos(20.0f * Mathf::Deg2Rad)});
    ramp->transform().SetEulerAngles({-20, 0, 0});
    Box("Ledge", {0, rise * 0.5f, 8.0f + run + 2.0f}, {6, rise + 0.2f, 4});
    SceneObject* platform = Box("Platform", {0, rise - 0.4f, 8.0f + run + 6.5f}, {4, 1, 5});
    platform->AddComponent<Rigidbody>()->isKinematic = true;
    // It starts drifting once the walker stands on it.
    auto* drift = platform->AddComponent<ConstantMover>();
    physics->SyncTransforms();

    CharacterMotor* m = Walker({0, 0.05f, 0});
    ASSERT_GT(FramesUntilGrounded(m, 50), 0);
    float target = 8.0f + run + 6.5f;
    float highest = 0.0f;
    int frames = 0;
    while (m->transform().position().z < target && frames < 1500) {
        m->inputMoveDirection = {0, 1, 0.4f};
        Frames(1);
        highest = std::max(highest, m->transform().position().y);
        ++frames;
    }
    ASSERT_LT(frames, 1500) << "stuck at z " << m->transform().position().z << " y " << m->transform().position().y;
    EXPECT_NEAR(m->transform().position().y, rise + 0.1f, 0.15f) << "on the platform top";
    // Stand still on the platform and ride it.
    m->inputMoveDirection = {0, 1, 0};
    drift->velocity = {1, 0, 0};
    float x = m->transform().position().x;
    Frames(100);
    EXPECT_TRUE(m->IsGrounded());
    EXPECT_NEAR(m->transform().position().x - x, 1.0f, 0.1f);
    EXPECT_GT(highest, rise);
}

}  // namespace
}  // namespace rv::test
