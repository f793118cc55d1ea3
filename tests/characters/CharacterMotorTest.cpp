/*
 * Drives CharacterMotor over simple boxes and checks its rules for jumping, falling, walls, stick
 * input, pauses and moving platforms. A test writes its wishes into inputMoveDirection and
 * inputJump, runs frames and then reads velocity, position and grounded state. Where a rule needs
 * ground contact, the test first waits for the walker to land. A frame is 0.01 seconds, so 100
 * frames make one second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "characters/MotorFixture.h"

namespace rv::test {
namespace {

using CharacterMotorRules = MotorFixture;

TEST_F(CharacterMotorRules, JumpSpeedWithTheCharactersSettings) {
    Box("Floor", {0, -0.5f, 0}, {50, 1, 50});
    CharacterMotor* m = Walker({0, 0.1f, 0});
    // The take-off speed is sqrt(2 * height * gravity): with 8 and 80 that is sqrt(1280), or
    // 35.78.
    EXPECT_NEAR(m->CalculateJumpVerticalSpeed(8.0f), 35.78f, 0.01f);
    EXPECT_EQ(m->CalculateJumpVerticalSpeed(-3.0f), 0.0f) << "a negative height is no jump, not NaN";
    ASSERT_GT(FramesUntilGrounded(m, 100), 0);
    Frames(5);
    m->inputJump = true;
    Frames(1);
    EXPECT_TRUE(m->IsJumping());
    EXPECT_FALSE(m->IsGrounded());
    // Still the full take-off speed after the jump frame. One step of gravity would take off 80 *
    // 0.01 = 0.8, far more than the tolerance.
    EXPECT_NEAR(m->movement.velocity.y, 35.78f, 0.05f);
}

TEST_F(CharacterMotorRules, JumpPressIsRememberedForOnlyPointTwoSeconds) {
    Box("Floor", {0, -0.5f, 0}, {50, 1, 50});
    // Every drop from the same height lands after the same number of frames (one physics step
    // per frame); a dry run finds it.
    auto drop = [&]() {
        CharacterMotor* m = Walker({0, 6, 0});
        Frames(1);
        // Marks the walker as airborne before the frames are counted, so that FramesUntilGrounded
        // reports the real landing and not a leftover state.
        m->grounded = false;
        return m;
    };
    CharacterMotor* dry = drop();
    int landing = FramesUntilGrounded(dry, 300);
    // The earliest press comes 21 frames ahead of the jump attempt, so a landing in the first
    // frames would leave no room for it.
    ASSERT_GT(landing, 30);
    // The next walker is dropped at the same spot and must not land on this one. The extra frame
    // gives the removal time to happen.
    world.Destroy(dry->gameObject());
    Frames(1);
    struct Case {
        int framesEarly;
        bool jumps;
    } cases[] = {{19, true}, {21, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.framesEarly);
        CharacterMotor* m = drop();
        // The jump is tried in the update after the landing one.
        int press = landing + 1 - c.framesEarly;
        // With a landing at frame 40, for example, the jump is tried at frame 41. A press 19
        // frames early falls on frame 22 and is 0.19 seconds old by then, so it still counts; one
        // 21 frames early is 0.21 seconds old and has expired.
        for (int f = 1; f <= landing + 1; ++f) {
            if (f == press) m->inputJump = true;
            Frames(1);
        }
        EXPECT_EQ(m->IsJumping(), c.jumps);
        world.Destroy(m->gameObject());
        Frames(1);
    }
}

TEST_F(CharacterMotorRules, FallSpeedIsCapped) {
    CharacterMotor* m = Walker({0, 500, 0});
    Frames(2);
    float fastest = 0.0f;
    for (int i = 0; i < 200; ++i) {
        Frames(1);
        // Falling speeds are negative, so the smallest value is the fastest. It catches a single
        // frame beyond the cap, while the last check shows that the speed settles on it.
        fastest = std::min(fastest, m->movement.velocity.y);
    }
    EXPECT_GE(fastest, -40.0f - 1e-3f);
    EXPECT_NEAR(m->movement.velocity.y, -40.0f, 1e-3f);
}

TEST_F(CharacterMotorRules, WalkingIntoAWallNeverReverses) {
    Box("Floor", {0, -0.5f, 0}, {50, 1, 50});
    Box("Wall", {0, 1, 3}, {20, 2, 1});
    CharacterMotor* m = Walker({0, 0.1f, 0});
    ASSERT_GT(FramesUntilGrounded(m, 100), 0);
    // A wish turned 20 degrees from the wall's normal, about (0.34, 1, 0.94). The sideways part is
    // what lets the walker slide.
    Vector3 wish = Quaternion::Euler(0, 20, 0) * Vector3{0, 1, 1};
    for (int i = 0; i < 100; ++i) {
        m->inputMoveDirection = wish;
        Frames(1);
        Vector3 h{m->movement.velocity.x, 0, m->movement.velocity.z};
        // The wall may bend the horizontal velocity but not turn it against the wish. The small
        // negative limit allows for rounding.
        EXPECT_GE(Vector3::Dot(h, Vector3{wish.x, 0, wish.z}), -1e-4f) << "frame " << i;
    }
    // The wall's near face is at z = 2.5, and the capsule's radius of 0.25 keeps its centre that
    // far away.
    EXPECT_LT(m->transform().position().z, 2.5f - 0.25f + 0.01f);
    EXPECT_GT(m->transform().position().x, 1.0f) << "slides along the wall";
}

TEST_F(CharacterMotorRules, StickDirectionsAndInstantAcceleration) {
    Box("Floor", {0, -0.5f, 0}, {50, 1, 50});
    CharacterMotor* m = Walker({0, 0.1f, 0});
    ASSERT_GT(FramesUntilGrounded(m, 100), 0);
    Frames(2);
    // No stick: the direction is straight up, the speed 0.
    m->inputMoveDirection = {0, 1, 0};
    Vector3 before = m->transform().position();
    Frames(10);
    EXPECT_NEAR((m->transform().position() - before).magnitude(), 0.0f, 1e-3f);
    // Full stick forward reaches the wished speed in one update. The default transfer mode
    // (PermaTransfer) drops the wish's vertical part before the ground adjustment, so the
    // speed is 10, not 10 * sqrt(2).
    m->inputMoveDirection = {0, 1, 1};
    Frames(1);
    EXPECT_NEAR(Vector3(m->movement.velocity.x, 0, m->movement.velocity.z).magnitude(), 10.0f, 0.05f);
    m->inputMoveDirection = {1, 1, 1};
    Frames(1);
    // Both axes together give 14.14: the wish is not shortened to length 1, so the diagonal is
    // faster.
    EXPECT_NEAR(Vector3(m->movement.velocity.x, 0, m->movement.velocity.z).magnitude(), 10.0f * std::sqrt(2.0f), 0.05f);
    EXPECT_EQ(m->MaxSpeedInDirection({0, 0, 0}), 0.0f);
}

TEST_F(CharacterMotorRules, PausedFramesLeaveNoNaN) {
    Box("Floor", {0, -0.5f, 0}, {50, 1, 50});
    CharacterMotor* m = Walker({0, 0.1f, 0});
    ASSERT_GT(FramesUntilGrounded(m, 100), 0);
    m->inputMoveDirection = {0, 1, 1};
    // A time scale of 0 makes the frame time 0, and a velocity worked out as distance over time
    // would become 0 / 0. Such a NaN would stay in the velocity and ruin the position once time
    // runs again, which the second half checks.
    world.time().SetTimeScale(0.0f);
    Vector3 before = m->transform().position();
    Frames(5);
    EXPECT_TRUE(std::isfinite(m->movement.velocity.x) && std::isfinite(m->movement.velocity.y));
    EXPECT_EQ(m->transform().position(), before);
    world.time().SetTimeScale(1.0f);
    Frames(5);
    EXPECT_TRUE(std::isfinite(m->transform().position().z));
    EXPECT_GT(m->transform().position().z, before.z);
}

// A walker on a platform moving at 2 m/s along x. SetUpPlatform is no gtest hook, so each test
// calls it first.
class CharacterMotorPlatform : public MotorFixture {
protected:
    void SetUpPlatform() {
        platform = Box("Platform", {0, -0.5f, 0}, {6, 1, 6});
        auto* rb = platform->AddComponent<Rigidbody>();
        rb->isKinematic = true;
        platform->AddComponent<ConstantMover>()->velocity = {2, 0, 0};
        motor = Walker({0, 0.1f, 0});
        ASSERT_GT(FramesUntilGrounded(motor, 100), 0);
    }
    SceneObject* platform = nullptr;
    CharacterMotor* motor = nullptr;
};

TEST_F(CharacterMotorPlatform, CarriedAndPassesThePlatformVelocityOnWhenJumping) {
    SetUpPlatform();
    Frames(5);
    float start = motor->transform().position().x;
    Frames(100);
    EXPECT_NEAR(motor->transform().position().x - start, 2.0f, 0.05f) << "carried one second at 2 m/s";
    EXPECT_TRUE(motor->IsGrounded());
    EXPECT_NEAR(motor->movingPlatform.platformVelocity.x, 2.0f, 0.01f);
    motor->inputJump = true;
    Frames(1);
    // The press is taken back so that the following frames do not ask for another jump.
    motor->inputJump = false;
    ASSERT_TRUE(motor->IsJumping());
    // Ten frames are 0.1 seconds, early in the jump, so the sideways speed is read in the air
    // without any contact with the platform.
    Frames(10);
    EXPECT_FALSE(motor->IsGrounded());
    EXPECT_NEAR(motor->movement.velocity.x, 2.0f, 0.05f) << "keeps moving with the platform in the air";
}

TEST_F(CharacterMotorPlatform, DestroyedPlatformStopsCarrying) {
    SetUpPlatform();
    Frames(5);
    ASSERT_TRUE(motor->movingPlatform.activePlatform);
    world.Destroy(platform);
    // The motor has to notice by itself that its platform is gone, then drop both the reference
    // and the velocity taken from it. Otherwise the walker would go on being carried by nothing.
    Frames(3);
    EXPECT_FALSE(motor->movingPlatform.activePlatform);
    EXPECT_EQ(motor->movingPlatform.platformVelocity, Vector3::zero());
    Frames(30);
    EXPECT_FALSE(motor->IsGrounded());
    EXPECT_LT(motor->transform().position().y, -1.0f);
}

}  // namespace
}  // namespace rv::test
