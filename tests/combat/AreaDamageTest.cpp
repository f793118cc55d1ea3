/*
 * Steps area damage bursts frame by frame and checks what they do to characters, vehicles and
 * loose bodies, then checks impact pushes, explosion shake, sound names and pooled explosion
 * effects. A burst test places its receivers, adds the burst through the static AreaDamageManager
 * and runs frames; the outcome is read from the hits the receivers recorded or from a body's
 * velocity. The expected numbers rest on the fixture's 0.02 s step: the Default burst lives 0.3 s,
 * which is 15 frames, so runs of 20 or 25 frames cover its whole life.
 */
#include "combat/AreaDamage.h"
#include "combat/CombatFixture.h"
#include "platform/physics/Rigidbody.h"

namespace rv::test {
namespace {

class AreaDamageTimeline : public ::testing::Test {
protected:
    // One frame runs before the test body, so a burst is never added in the world's very first
    // frame.
    AreaDamageTimeline() { w.Frames(1); }
    // A small ball target at `distance` along +x from the origin.
    CombatTestCharacter* Ball(const std::string& name, float distance) {
        // The radius of 0.1 matters to the timing: a ball at 9 m is first touched at 8.9 m. Health
        // of 1000 is far above the burst's 10 damage, so the target survives and a repeated hit
        // would still be recorded.
        SceneObject* o = w.world.CreateObject(name);
        o->SetLayer(GameLayers::Enemies);
        o->transform().SetPosition({distance, 0, 0});
        o->AddComponent<SphereCollider>()->radius = 0.1f;
        auto* c = o->AddComponent<CombatTestCharacter>();
        c->type = "EnemySoldier";
        c->characterData.health = 1000.0f;
        w.physics->SyncTransforms();
        return c;
    }
    CombatWorld w;
};

TEST_F(AreaDamageTimeline, GrowsLinearlyWhileItsDamageFallsThenRemovesItself) {
    rv::AreaDamage* area = AreaDamageManager::AddAreaDamage("Default", {0, 0, 0});
    ASSERT_NE(area, nullptr);
    Ref<SceneObject> node(area->gameObject());
    EXPECT_EQ(node->name(), "AreaDamage1");
    EXPECT_EQ(node->transform().parent(), &AreaDamageManager::areaDamageHolder->transform());
    // This refers into the component, so it may be read only while the burst exists. The loop
    // stops at frame 14, where life is 1 - 0.28 / 0.3 = 0.067 and the radius 14.2; at frame 15
    // life reaches 0 and removal follows.
    const AreaDamageData& a = area->areaDamageData;
    EXPECT_FLOAT_EQ(a.radius, 3.0f);
    EXPECT_FLOAT_EQ(a.size, 12.0f);
    for (int step = 1; step <= 14; ++step) {
        w.Frames(1);
        float life = 1.0f - step * CombatWorld::kStep / 0.3f;
        EXPECT_NEAR(a.damage, 10.0f * life, 1e-3f) << step;
        EXPECT_NEAR(a.radius, 3.0f + (1.0f - life) * 12.0f, 1e-3f) << step;
    }
    w.Frames(3);
    EXPECT_FALSE(node) << "gone the frame after its damage reached 0";
}

TEST_F(AreaDamageTimeline, EachObjectTakesTheDamageCurrentWhenTheSphereFirstReachesItOnce) {
    CombatTestCharacter* near = Ball("Near", 3.0f);
    CombatTestCharacter* middle = Ball("Middle", 9.0f);
    // The sphere ends at radius 3 + 12 = 15, and this ball's near side is at 15.9, so it is never
    // reached.
    CombatTestCharacter* outside = Ball("Outside", 16.0f);
    AreaDamageManager::AddAreaDamage("Default", {0, 0, 0});
    w.Frames(25);
    ASSERT_EQ(near->hits.size(), 1u);
    EXPECT_FLOAT_EQ(near->hits[0], 10.0f) << "first frame, full damage";
    // At k = 7 the radius is 8.6 and still short of 8.9; at k = 8 it is 9.4. The damage is then 10
    // x 0.14 / 0.3 = 4.67, and later frames must not add a second hit although the ball stays
    // inside the sphere.
    ASSERT_EQ(middle->hits.size(), 1u);
    // Reached once the radius 3 + 0.8 k (k frames gone) covers 8.9 m: k = 8.
    EXPECT_NEAR(middle->hits[0], 10.0f * (0.3f - 8 * 0.02f) / 0.3f, 1e-3f);
    EXPECT_TRUE(outside->hits.empty());
}

TEST_F(AreaDamageTimeline, AVehicleWithManyCollidersIsOneReceiverAndItsOwnBurstSparesIt) {
    // The receiver component sits on the root while the colliders sit on three child parts, so the
    // burst has to trace a part back to its vehicle and count that vehicle once.
    auto vehicle = [&](const std::string& name, float x) {
        SceneObject* root = w.world.CreateObject(name);
        root->SetLayer(GameLayers::Vehicles);
        root->transform().SetPosition({x, 0, 0});
        auto* v = root->AddComponent<CombatTestVehicle>();
        for (int k = 0; k < 3; ++k) {
            SceneObject* part = w.world.CreateObject(name + "Part", root);
            part->SetLayer(GameLayers::Vehicles);
            part->transform().SetLocalPosition({0, 0.5f * k, 0});
            part->AddComponent<BoxCollider>()->size = {1, 0.4f, 1};
        }
        auto* body = root->AddComponent<Rigidbody>();
        body->mass = 100.0f;
        w.physics->SyncTransforms();
        return v;
    };
    CombatTestVehicle* tank = vehicle("Tank", 2.0f);
    CombatTestVehicle* other = vehicle("Other", -2.0f);
    CombatTestCharacter* hero = Ball("Hero", 0.5f);
    hero->gameObject()->SetLayer(GameLayers::Ravozi);
    // The third argument names the object that caused the burst. The tank stands as far from the
    // centre as the other vehicle, so only this argument can explain why it records no hit.
    AreaDamageManager::AddAreaDamage("Default", {0, 0.5f, 0}, tank->gameObject());
    w.Frames(20);
    EXPECT_TRUE(tank->hits.empty()) << "a vehicle is not hurt by its own burst";
    EXPECT_EQ(other->hits.size(), 1u) << "three colliders, one receiver";
    EXPECT_EQ(hero->hits.size(), 1u) << "the hero too";
}

TEST_F(AreaDamageTimeline, LooseBodiesArePushedUpAndAwayOnce) {
    SceneObject* crate = w.world.CreateObject("Crate");
    crate->transform().SetPosition({2, 0, 0});
    crate->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    auto* body = crate->AddComponent<Rigidbody>();
    // With gravity off, the burst is the only source of velocity.
    body->useGravity = false;
    w.physics->SyncTransforms();
    AreaDamageManager::AddAreaDamage("Default", {0, 0, 0});
    w.Frames(20);
    Vector3 v = body->velocity();
    EXPECT_GT(v.x, 0.0f);
    EXPECT_GT(v.y, 0.0f);
    // One push: mass 1 x strength 5 x 8 x life 1, applied as a force over one 0.02 s step.
    EXPECT_NEAR(v.magnitude(), 40.0f * CombatWorld::kStep, 0.1f);
}

TEST_F(AreaDamageTimeline, ACorpseWithoutItsCharacterIsSkipped) {
    SceneObject* corpse = w.world.CreateObject("Corpse");
    // The layer is the hero's but no character component is attached, so a burst that used the
    // component without checking for it would fail here. Getting through the frames is the whole
    // test.
    corpse->SetLayer(GameLayers::Ravozi);
    corpse->AddComponent<SphereCollider>()->radius = 0.3f;
    w.physics->SyncTransforms();
    AreaDamageManager::AddAreaDamage("Default", {0, 0, 0});
    w.Frames(20);
    SUCCEED();
}

TEST(ImpactForces, KickABodyUpAndAlongTheHit) {
    CombatWorld w;
    SceneObject* o = w.world.CreateObject("Body");
    o->AddComponent<BoxCollider>();
    auto* body = o->AddComponent<Rigidbody>();
    body->useGravity = false;
    w.physics->SyncTransforms();
    ImpactManager::ImpactForce(*body, {1, 0, 0}, 2.0f);
    w.Frames(1);
    Vector3 v = body->velocity();
    EXPECT_GT(v.x, 0.0f);
    // Up: (random 0.3..1 x mass 1 + 1.7) x 2 x 80, over one 0.02 s step.
    EXPECT_GT(v.y, 2.0f * 2.0f * 80.0f * CombatWorld::kStep * 0.99f);
    // The bounds are 2.0 x 160 x 0.02 = 6.4 and 2.7 x 160 x 0.02 = 8.64, widened by one percent.
    EXPECT_LT(v.y, 2.7f * 2.0f * 80.0f * CombatWorld::kStep * 1.01f);
}

TEST(ExplosionShake, FadesWithDistanceAndAZeroRangeShakesNothing) {
    // The fade is linear: 2 x (1 - 25 / 50) = 1. Beyond the range it stays at 0 instead of turning
    // negative.
    EXPECT_FLOAT_EQ(ExplosionManager::ShakeAt(2.0f, 50.0f, 25.0f), 1.0f);
    EXPECT_FLOAT_EQ(ExplosionManager::ShakeAt(2.0f, 50.0f, 60.0f), 0.0f);
    EXPECT_FLOAT_EQ(ExplosionManager::ShakeAt(2.0f, 50.0f, 0.0f), 2.0f);
    // Distance over range would be 0 / 0 here, which gives NaN unless the zero range is handled
    // first.
    float zero = ExplosionManager::ShakeAt(2.0f, 0.0f, 0.0f);
    EXPECT_FALSE(std::isnan(zero));
    EXPECT_FLOAT_EQ(zero, 0.0f);
}

TEST(EffectSounds, BaseUnderscoreNPicksOneOfTheFirstNMinusOne) {
    Random random(7);
    std::set<std::string> seen;
    // The fixed seed makes the draws repeatable, and 200 of them are plenty to meet all three
    // names. A name without a number after its underscore comes back unchanged.
    for (int k = 0; k < 200; ++k) seen.insert(ImpactManager::PickSoundName("Explosion_4", random));
    EXPECT_EQ(seen, (std::set<std::string>{"Explosion1", "Explosion2", "Explosion3"}));
    EXPECT_EQ(ImpactManager::PickSoundName("GrenadeExplosion", random), "GrenadeExplosion");
    EXPECT_EQ(ImpactManager::PickSoundName("Big_Boom", random), "Big_Boom");
    EXPECT_EQ(ImpactManager::PickSoundName("Tail_", random), "Tail_");
}

TEST(Explosions, ShowTheirEffectShakeTheCameraAndNoneShowsNothing) {
    CombatWorld w;
    EXPECT_EQ(ExplosionManager::AddExplosion("None", {0, 0, 0}), nullptr);
    SceneObject* e = ExplosionManager::AddExplosion("Default", {1, 2, 3});
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->name(), "ExplosionDefault_Prefab");
    EXPECT_EQ(e->transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(e->transform().parent(), &ExplosionManager::explosionHolder->transform());
    EXPECT_EQ(ExplosionManager::explosionCounter, 2);
    // The deluxe effect is never used on touch devices.
    GameData::mobile = true;
    // On touch this request falls back to the Default effect, so both effects shown so far come
    // from the same pool and it has two objects in use.
    SceneObject* big = ExplosionManager::AddExplosion("Rocket", {0, 0, 0});
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->name(), "ExplosionDefault_Prefab");
    // Effects return to their pool once their particles are done.
    auto& pool = *PoolManager::availablePools["ExplosionDefault"];
    EXPECT_EQ(pool.inUseObjects.size(), 2u);
    RunSeconds(w.world, 5.0, CombatWorld::kStep);
    EXPECT_TRUE(pool.inUseObjects.empty());
}

}  // namespace
}  // namespace rv::test
