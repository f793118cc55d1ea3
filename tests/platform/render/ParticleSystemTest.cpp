/*
 * Drives the particle simulation by hand, one chosen time step after another, so no frame loop is
 * involved. Each test makes a component on an inactive object, sets its fields and only then
 * activates the object, so that Awake already sees the values. It then calls Play, Stop, Emit,
 * Step or Simulate and reads back the particle count, the particles themselves or the built
 * geometry.
 */
#include "platform/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace rv {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    // Returns the system still inactive, so the caller can change more fields before calling
    // Awake. The emission rate is zero, which leaves bursts and Emit as the only sources of
    // particles unless a test sets a rate, and the fixed seed makes random values repeat.
    ParticleSystem* Make(bool play = false) {
        SceneObject* o = world.CreateObject("Effect");
        o->SetActive(false);  // fields first, then Awake, as a template builds it
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->playOnAwake = play;
        ps->seed = 7;
        ps->emissionRate = 0.0f;
        ps->startLifetime = 1.0f;
        ps->startSpeed = 2.0f;
        return ps;
    }
    void Awake(ParticleSystem* ps) { ps->gameObject()->SetActive(true); }
    World world;
};

TEST_F(ParticleSystemTest, BurstEmitsOnceAndParticlesDieAtTheirLifetime) {
    ParticleSystem* ps = Make();
    ps->burstTimes = {0.0f};
    ps->burstCounts = {20};
    ps->looping = false;
    ps->duration = 2.0f;
    Awake(ps);
    ps->Play();
    ps->Step(0.1f);
    EXPECT_EQ(ps->particleCount(), 20);  // born at the end of the step: age 0
    for (int i = 0; i < 9; ++i) ps->Step(0.1f);
    EXPECT_EQ(ps->particleCount(), 20);  // 0.9 s old
    // A step of 0.15 s takes the age to 1.05 s, clearly past the lifetime of 1 s, where 0.1 s
    // would land on the limit and leave the result to rounding. The system itself is then at 1.15
    // s of its 2 s, so it still plays with no particles left.
    ps->Step(0.15f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive());
    for (int i = 0; i < 10; ++i) ps->Step(0.1f);
    EXPECT_FALSE(ps->isPlaying());  // one cycle, not looping
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, LoopingRefiresBurstsEveryCycle) {
    ParticleSystem* ps = Make();
    ps->burstTimes = {0.5f, 0.1f};  // out of order on purpose
    ps->burstCounts = {3, 2};
    ps->duration = 1.0f;
    ps->startLifetime = 10.0f;
    Awake(ps);
    ps->Play();
    // The three steps end at 0.2, 0.6 and 1.2 s. They pass the burst of 2 at 0.1 s, the burst of 3
    // at 0.5 s and the first one again at 1.1 s, giving 2, 5 and 7. The long lifetime keeps early
    // particles in the count.
    ps->Step(0.2f);
    EXPECT_EQ(ps->particleCount(), 2);
    ps->Step(0.4f);
    EXPECT_EQ(ps->particleCount(), 5);
    ps->Step(0.6f);  // into the second cycle at 0.2 s
    EXPECT_EQ(ps->particleCount(), 7);
}

TEST_F(ParticleSystemTest, RateEmitsPerSecondAndRespectsTheCap) {
    ParticleSystem* ps = Make();
    ps->emissionRate = 30.0f;
    ps->startLifetime = 100.0f;
    ps->duration = 100.0f;
    Awake(ps);
    ps->Play();
    for (int i = 0; i < 60; ++i) ps->Step(1.0f / 60.0f);
    EXPECT_NEAR(ps->particleCount(), 30, 1);
    // Another second at 30 per second would reach about 60, so the cap, lowered while the system
    // runs, is what holds the count at 40.
    ps->maxParticles = 40;
    for (int i = 0; i < 60; ++i) ps->Step(1.0f / 60.0f);
    EXPECT_EQ(ps->particleCount(), 40);
}

TEST_F(ParticleSystemTest, StopKeepsOrClearsAndEmitWorksWhileStopped) {
    ParticleSystem* ps = Make();
    ps->startLifetime = 5.0f;
    Awake(ps);
    ps->Emit(4);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 4);
    EXPECT_TRUE(ps->IsAlive());
    ps->Play();
    ps->Stop();
    ps->Step(0.1f);
    EXPECT_EQ(ps->particleCount(), 4);
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, GravityAndDragShapeTheFlight) {
    ParticleSystem* ps = Make();
    ps->shape = "Cone";
    // Without angle or radius the cone has no spread, so the single particle leaves along the axis
    // and its velocity can be worked out: after 0.5 s it is 10 - 4.905 = 5.095 upwards.
    ps->shapeAngle = 0.0f;
    ps->shapeRadius = 0.0f;
    ps->startSpeed = 10.0f;
    ps->gravityModifier = 1.0f;
    ps->startLifetime = 5.0f;
    Awake(ps);
    ps->gameObject()->transform().SetEulerAngles({-90, 0, 0});  // cone points straight up
    ps->Emit(1);
    for (int i = 0; i < 10; ++i) ps->Step(0.05f);
    ASSERT_EQ(ps->particleCount(), 1);
    EXPECT_NEAR(ps->particles()[0].velocity.y, 10.0f - 9.81f * 0.5f, 1e-3f);
    EXPECT_NEAR(ps->particles()[0].velocity.x, 0.0f, 1e-4f);
}

TEST_F(ParticleSystemTest, SimulateReplaysTheSameBurst) {
    ParticleSystem* a = Make();
    ParticleSystem* b = Make();
    for (ParticleSystem* ps : {a, b}) {
        ps->shape = "Sphere";
        ps->burstTimes = {0.0f};
        ps->burstCounts = {30};
        ps->startSpeedMax = 6.0f;
        Awake(ps);
    }
    a->Simulate(0.4f);
    b->Step(0.3f);  // whatever happened before, Simulate restarts
    b->Simulate(0.4f);
    ASSERT_EQ(a->particleCount(), 30);
    ASSERT_EQ(b->particleCount(), 30);
    // Positions are compared exactly and index by index, so both the random values drawn from the
    // shared seed and the order of the particles must repeat.
    for (int i = 0; i < 30; ++i) EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
}

TEST_F(ParticleSystemTest, SizeAndColourFollowLife) {
    ParticleSystem* ps = Make();
    ps->startColor = Color(1, 0.5f, 0, 1);
    ps->endColor = Color(1, 0.5f, 0, 0);
    ps->startSize = 2.0f;
    ps->endSizeScale = 0.0f;
    Awake(ps);
    ps->Emit(1);
    // Half of the 1 s lifetime: alpha falls from 1 to 0.5 and size from 2 to 1.
    ps->Step(0.5f);
    DynamicBatch batch;
    ps->BuildGeometry(Vector3::right(), Vector3::up(), batch);
    ASSERT_EQ(batch.vertices.size(), 4u);
    EXPECT_EQ(batch.indices.size(), 6u);
    EXPECT_NEAR(batch.vertices[0].color.a, 0.5f, 1e-4f);
    float width = (batch.vertices[1].position - batch.vertices[0].position).magnitude();
    EXPECT_NEAR(width, 1.0f, 1e-4f);  // half way from 2 m to nothing
}

TEST_F(ParticleSystemTest, MismatchedBurstListsAreTrimmed) {
    ParticleSystem* ps = Make();
    ps->burstTimes = {0.0f, 0.5f};
    ps->burstCounts = {5};
    Awake(ps);
    // Awake drops the time that has no count. The later step to 0.9 s passes both original times,
    // so a surviving second burst could show in the count.
    EXPECT_EQ(ps->burstTimes.size(), 1u);
    ps->Play();
    ps->Step(0.9f);
    EXPECT_EQ(ps->particleCount(), 5);
}

}  // namespace
}  // namespace rv
