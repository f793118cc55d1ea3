/*
 * Puts dynamic and kinematic boxes through simulated frames and checks what the bodies report and
 * what lands in their objects' transforms. Each test creates its bodies through the fixture, sets
 * fields such as useGravity or constraints, advances time, then reads velocity, pose or sleep
 * state. Forces take effect in a following step, so the order of setting, stepping and reading
 * matters. Expected numbers come from plain mechanics, with tolerances for integration in steps.
 */
#include <gtest/gtest.h>

#include "platform/physics/PhysicsFixture.h"
#include "platform/scene/SceneObject.h"

namespace rv::test {
namespace {

using RigidbodyBehaviour = PhysicsFixture;

TEST_F(RigidbodyBehaviour, FallsUnderGravityAndWritesBackItsPose) {
    Rigidbody* ball = DynamicBox("Ball", {0, 100, 0});
    // Sixty steps of 1/60 s make one second. Adding up the speed step by step gives a fall of 9.81
    // * 61 / 120 = 4.99 m, not the exact 4.91 m, which the 0.2 m tolerance below allows for.
    Frames(60);
    EXPECT_NEAR(ball->velocity().y, -9.81f, 0.05f);
    EXPECT_NEAR(ball->transform().position().y, 100.0f - 0.5f * 9.81f, 0.2f);
    // Turning gravity off keeps the speed already gained, so the sample taken here must still hold
    // ten steps later.
    ball->useGravity = false;
    Vector3 v = ball->velocity();
    Frames(10);
    EXPECT_NEAR(ball->velocity().y, v.y, 1e-3f);
}

TEST_F(RigidbodyBehaviour, ForceModesApplyAtTheNextStep) {
    struct Case {
        ForceMode mode;
        float expected;  // velocity change after one step, mass 2, amount 10, step 1/60
    } cases[] = {{ForceMode::Force, 10.0f / 2.0f / 60.0f},
                 {ForceMode::Acceleration, 10.0f / 60.0f},
                 {ForceMode::Impulse, 5.0f},
                 {ForceMode::VelocityChange, 10.0f}};
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets a fresh body, 5 m further along x, so no speed carries over from the case
        // before.
        Rigidbody* b = DynamicBox("B" + std::to_string(n), {n * 5.0f, 0, 0}, 2.0f);
        ++n;
        b->useGravity = false;
        Frames(1);
        // Force and Impulse divide by the mass of 2, the other two modes ignore it; Force and
        // Acceleration are also scaled by the step. An amount of 10 therefore gives 0.083, 0.167,
        // 5 and 10 m/s.
        b->AddForce({10, 0, 0}, c.mode);
        EXPECT_EQ(b->velocity().x, 0.0f) << "nothing happens before the step";
        Frames(1);
        EXPECT_NEAR(b->velocity().x, c.expected, 1e-3f) << static_cast<int>(c.mode);
    }
}

TEST_F(RigidbodyBehaviour, RelativeForceUsesTheBodysAxes) {
    Rigidbody* b = DynamicBox("B", {0, 0, 0});
    b->useGravity = false;
    // After a quarter turn about y the body's own +z points along world +x, so a push along local
    // z has to show up in x alone.
    b->transform().SetEulerAngles({0, 90, 0});
    Frames(1);
    b->AddRelativeForce({0, 0, 1}, ForceMode::VelocityChange);
    Frames(1);
    EXPECT_NEAR(b->velocity().x, 1.0f, 1e-3f);
    EXPECT_NEAR(b->velocity().z, 0.0f, 1e-3f);
}

TEST_F(RigidbodyBehaviour, ExplosionFadesWithDistanceAndLiftsWithTheModifier) {
    Rigidbody* near = DynamicBox("Near", {2, 0, 0});
    Rigidbody* far = DynamicBox("Far", {20, 0, 0});
    near->useGravity = far->useGravity = false;
    Frames(1);
    // The fade uses the distance to the given centre: 2 m of a 4 m radius leaves half of 10.
    // Measured from the source lowered by the modifier it would be 2.83 m and leave only about
    // 2.9.
    near->AddExplosionForce(10.0f, {0, 0, 0}, 4.0f, 2.0f, ForceMode::VelocityChange);
    far->AddExplosionForce(10.0f, {0, 0, 0}, 4.0f, 2.0f, ForceMode::VelocityChange);
    Frames(1);
    Vector3 v = near->velocity();
    EXPECT_NEAR(v.magnitude(), 5.0f, 1e-2f);  // half way out: half the force
    EXPECT_GT(v.y, 0.0f);
    EXPECT_NEAR(v.y / v.x, 1.0f, 1e-3f);  // source 2 m below the centre, 2 m to the side
    // 20 m lies outside the 4 m radius, so nothing at all is added and the comparison can be
    // exact.
    EXPECT_EQ(far->velocity(), Vector3::zero());
}

TEST_F(RigidbodyBehaviour, KinematicBodyFollowsItsTransformAndPushes) {
    Rigidbody* pusher = DynamicBox("Pusher", {-3, 0.5f, 0});
    pusher->isKinematic = true;
    Floor();
    Rigidbody* crate = DynamicBox("Crate", {0, 0.5f, 0});
    Frames(5);
    // Sixty moves of 0.05 m carry the pusher from -3 to 0, and 0.05 m per 1/60 s is the 3 m/s
    // expected below. For boxes 1 m wide, touching centres are 1 m apart, so the crate ends near x
    // = 1.
    for (int i = 0; i < 60; ++i) {
        pusher->transform().SetPosition(pusher->transform().position() + Vector3{0.05f, 0, 0});
        Frames(1);
    }
    EXPECT_NEAR(pusher->transform().position().x, 0.0f, 1e-4f);
    EXPECT_GT(crate->transform().position().x, 0.9f);
    EXPECT_NEAR(pusher->velocity().x, 3.0f, 0.01f) << "a kinematic body reports the velocity of its motion";
    // Toggling it dynamic hands it to gravity.
    pusher->isKinematic = false;
    pusher->transform().SetPosition({-20, 5, 0});
    // Half a second of gravity is a drop of about 1.2 m, enough to tell a dynamic body from one
    // still held at height 5.
    Frames(30);
    EXPECT_LT(pusher->transform().position().y, 5.0f);
}

// Asleep, a body is not moved: its transform keeps the very pose it settled in, whether it
// lies square (nothing is written back) or turned, and waking it does not make it jump.
TEST_F(RigidbodyBehaviour, ASleepingBodyKeepsItsPoseToTheLastBit) {
    Floor();
    Rigidbody* square = DynamicBox("Square", {-3, 0.5f, 0});
    // The crate starts 0.1 m above its resting height, so it has to land and settle, while the
    // square one starts at rest height.
    Rigidbody* crate = DynamicBox("Crate", {0, 0.6f, 0});
    crate->transform().SetRotation(Quaternion::Euler(0, 30, 0));
    // Stops at the first frame in which both are asleep, or after 600 frames; the assertion after
    // the loop tells the two endings apart.
    for (int i = 0; i < 600 && !(crate->IsSleeping() && square->IsSleeping()); ++i) Frames(1);
    ASSERT_TRUE(crate->IsSleeping() && square->IsSleeping());
    Frames(2);
    // An unchanged version is a stricter check than an equal pose, since it also rules out the
    // same pose being written again.
    const uint32_t version = square->transform().version();
    const Vector3 position = crate->transform().position();
    const Quaternion rotation = crate->transform().rotation();
    Frames(120);
    EXPECT_TRUE(crate->IsSleeping());
    EXPECT_EQ(square->transform().version(), version) << "nothing was written to a square sleeping body's transform";
    EXPECT_EQ(crate->transform().position(), position);
    EXPECT_EQ(crate->transform().rotation(), rotation);
    crate->WakeUp();
    Frames(2);
    EXPECT_TRUE(Vector3::Approximately(crate->transform().position(), position, 1e-3f));
}

TEST_F(RigidbodyBehaviour, FreezesDragAndDensity) {
    Rigidbody* frozen = DynamicBox("Frozen", {0, 0, 0});
    // Gravity stays on for this body, so a constant y can only come from the constraint. The x
    // axis is left free and covers 1 m in the second.
    frozen->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    frozen->SetVelocity({1, 0, 0});
    Rigidbody* dragged = DynamicBox("Dragged", {10, 0, 0});
    dragged->useGravity = false;
    dragged->drag = 1.0f;
    dragged->SetVelocity({10, 0, 0});
    Frames(60);
    EXPECT_NEAR(frozen->transform().position().y, 0.0f, 1e-4f);
    EXPECT_NEAR(frozen->transform().position().x, 1.0f, 0.02f);
    // Each step multiplies the speed by 1 - drag * step = 59/60, so after 60 steps 10 m/s has
    // dropped to about 3.65.
    EXPECT_NEAR(dragged->velocity().x, 10.0f * std::pow(1.0f - 1.0f / 60.0f, 60.0f), 0.05f);

    SceneObject* brick = Box("Brick", {0, 50, 0}, {2, 1, 1});
    auto* rb = brick->AddComponent<Rigidbody>();
    // Mass is density times the collider's volume: 2 * 1 * 1 m³ at 2.75 gives 5.5.
    rb->SetDensity(2.75f);
    EXPECT_NEAR(rb->mass, 5.5f, 1e-4f);
    rb->SetDensity(-1.0f);
    EXPECT_NEAR(rb->mass, 5.5f, 1e-4f) << "a bad density keeps the mass";
}

TEST_F(RigidbodyBehaviour, PointVelocityAndCentreOfMass) {
    Rigidbody* wheel = DynamicBox("Wheel", {0, 0, 0});
    wheel->useGravity = false;
    wheel->SetCenterOfMass({0, 0.25f, 0});
    Frames(1);
    EXPECT_NEAR(wheel->worldCenterOfMass().y, 0.25f, 1e-4f);
    wheel->SetAngularVelocity({0, 0, 2});
    // Velocity at a point is the cross product of spin and offset from the centre of mass: (0, 0,
    // 2) x (0, 1, 0) = (-2, 0, 0).
    Vector3 top = wheel->GetPointVelocity(wheel->worldCenterOfMass() + Vector3{0, 1, 0});
    EXPECT_NEAR(top.x, -2.0f, 1e-4f);
    EXPECT_NEAR(wheel->transform().position().y, 0.0f, 1e-4f) << "the object origin is not moved by the centre of mass";
}

TEST_F(RigidbodyBehaviour, InterpolationBlendsTheLastTwoSteps) {
    world.time().SetFixedDeltaTime(0.1f);
    Rigidbody* b = DynamicBox("B", {0, 0, 0});
    b->useGravity = false;
    b->interpolation = static_cast<int>(RigidbodyInterpolation::Interpolate);
    b->SetVelocity({10, 0, 0});
    // Frames of 0.05 s: every other frame steps; in between the pose sits half way.
    for (int i = 0; i < 8; ++i) RunFrames(world, 1, 0.05f);
    float x = b->transform().position().x;
    EXPECT_GT(x, 0.0f);
    // The remainder is the time not yet covered by a step. The drawn pose trails the stepped one
    // by 10 * (0.1 - remainder): 0.5 m at a remainder of 0.05, a whole step of 1 m at 0.
    float remainder = static_cast<float>(world.time().time() - world.time().fixedTime());
    float stepped = b->position().x;
    EXPECT_NEAR(x, stepped - 10.0f * (0.1f - remainder), 0.02f);
}

TEST_F(RigidbodyBehaviour, SleepsAndWakes) {
    Floor();
    Rigidbody* b = DynamicBox("B", {0, 0.5f, 0});
    Frames(240);
    EXPECT_TRUE(b->IsSleeping());
    // No WakeUp is called here: the impulse itself has to rouse the sleeping body.
    b->AddForce({0, 100, 0}, ForceMode::Impulse);
    Frames(1);
    EXPECT_FALSE(b->IsSleeping());
    EXPECT_GT(b->velocity().y, 10.0f);
}

TEST_F(RigidbodyBehaviour, BouncinessCombines) {
    Floor()->GetComponent<BoxCollider>()->material.bounciness = 1.0f;
    Rigidbody* dull = DynamicBox("Dull", {0, 3, 0});
    Rigidbody* bouncy = DynamicBox("Bouncy", {5, 3, 0});
    bouncy->gameObject()->GetComponent<BoxCollider>()->material.bounciness = 1.0f;
    // Peaks are recorded only after a body has come below 0.6, close to its resting height;
    // otherwise the starting height of 3 would count as the rebound.
    float dullPeak = -1, bouncyPeak = -1;
    bool dullDown = false, bouncyDown = false;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        if (dull->transform().position().y < 0.6f) dullDown = true;
        if (bouncy->transform().position().y < 0.6f) bouncyDown = true;
        if (dullDown) dullPeak = std::max(dullPeak, dull->transform().position().y);
        if (bouncyDown) bouncyPeak = std::max(bouncyPeak, bouncy->transform().position().y);
    }
    // Average of 0 and 1 bounces to about a quarter of the drop; 1 and 1 nearly all the way.
    EXPECT_GT(bouncyPeak, 2.3f);
    // The drop from 3 to 0.5 is 2.5 m. A combined bounciness of 0.5 keeps half the speed and so a
    // quarter of the height, 0.63 m, for a peak near 1.1.
    EXPECT_LT(dullPeak, 1.4f);
    EXPECT_GT(dullPeak, 0.7f);
}

}  // namespace
}  // namespace rv::test
