/*
 * Fires shots through ProjectileManager::AddProjectile into a simulated physics world and checks
 * how they end: by a hit, by running out of life, by a burst or by returning to their pool. A
 * launch returns null when the shot is spent at once or cannot be built, and otherwise the flying
 * object, so most tests check that pointer first and then step the world with Frames or
 * RunSeconds. The outcome is read from the managers' static counters, the hit lists of target
 * characters and the pools' in-use lists. Counts such as "exactly one explosion" rely on those
 * counters being zero when a test starts.
 */
#include "combat/CombatFixture.h"
#include "combat/ApacheRocket.h"
#include "combat/DefaultBullet.h"
#include "combat/Missile.h"
#include "combat/Grenade.h"
#include "combat/Rocket.h"
#include "combat/Shell.h"
#include "core/PoolData.h"

namespace rv::test {
namespace {

class ProjectileFlight : public ::testing::Test {
protected:
    ProjectileFlight() {
        // One frame is 0.02 s, so a 300 m/s shot covers 6 m per frame.
        w.SetEntry("Projectiles", "DefaultBullet [#prefab:DefaultBullet, #speed:300.0, #damage:10.0, #lifetime:1.0]");
        w.SetEntry("Projectiles", "EnemyBullet [#prefab:DefaultBullet, #speed:50.0, #damage:10.0, #lifetime:1.0]");
        w.Frames(1);  // the frame time is now one fixed step
    }
    // The pool is keyed by the prefab, not by the "Projectiles" entry, so shots from the
    // EnemyBullet and UZI entries turn up here too.
    PoolData& Bullets() { return *PoolManager::availablePools["DefaultBullet"]; }
    // The distance is passed in rather than measured from the object, because it alone decides
    // between an instant hit and a flight. Tests can therefore sit exactly on the limit wherever
    // the target stands.
    HitData AimAt(SceneObject* o, float distance) {
        HitData h;
        h.result = true;
        h.gameObject = o;
        h.position = o->transform().position();
        h.distance = distance;
        return h;
    }
    CombatWorld w;
};

TEST_F(ProjectileFlight, ATargetWithinOneFrameIsHitAtOnceWithoutAnObject) {
    CombatTestCharacter* enemy = w.Target("Enemy", {0, 0, 1}, GameLayers::Enemies);
    SceneObject* flying = ProjectileManager::AddProjectile("DefaultBullet", {0, 1, 0}, {0, 0, 1}, AimAt(enemy->gameObject(), 1.0f), false);
    EXPECT_EQ(flying, nullptr);
    EXPECT_EQ(enemy->hits.size(), 1u);
    // The counter below still goes up for an instant hit, so it counts shots fired and not objects
    // in flight.
    EXPECT_TRUE(Bullets().inUseObjects.empty());
    EXPECT_EQ(ProjectileManager::projectileCounter, 1);
}

TEST_F(ProjectileFlight, InstantHitBoundaryIsOneFrameOfFlight) {
    CombatTestCharacter* enemy = w.Target("Enemy", {0, 0, 30}, GameLayers::Enemies);
    // The limit is inclusive: 300 m/s * 0.02 s = 6 m, so a distance of 6.0 is settled at once,
    // while 6.01 launches an object.
    EXPECT_EQ(ProjectileManager::AddProjectile("DefaultBullet", {0, 1, 0}, {0, 0, 1}, AimAt(enemy->gameObject(), 6.0f), false), nullptr);
    EXPECT_NE(ProjectileManager::AddProjectile("DefaultBullet", {0, 1, 0}, {0, 0, 1}, AimAt(enemy->gameObject(), 6.01f), false), nullptr);
    HitData missed;  // nothing aimed: always flies
    EXPECT_NE(ProjectileManager::AddProjectile("DefaultBullet", {0, 1, 0}, {0, 0, 1}, missed, false), nullptr);
}

TEST_F(ProjectileFlight, ATargetBetweenOneFrameAndTheSpawnPointIsStillHit) {
    // 1 m per frame and the object appears 2.2 m ahead: a target at 1.5 m would be skipped.
    CombatTestCharacter* enemy = w.Target("Enemy", {0, -1, 1.5f}, GameLayers::Enemies);
    // The aim distance of 1.2 m is more than the 1 m covered in a frame, so this is no instant hit
    // and an object must be launched, although it appears beyond the target.
    SceneObject* flying = ProjectileManager::AddProjectile("EnemyBullet", {0, 0.5f, 0}, {0, 0, 1}, AimAt(enemy->gameObject(), 1.2f), false);
    ASSERT_NE(flying, nullptr);
    w.Frames(1);
    EXPECT_EQ(enemy->hits.size(), 1u);
    EXPECT_TRUE(Bullets().inUseObjects.empty());
}

TEST_F(ProjectileFlight, AHitInTheLastFrameOfLifeReturnsTheBulletOnce) {
    // A lifetime of 0.01 s is shorter than one 0.02 s frame, so the bullet hits the wall and runs
    // out of life in the same update. Both are reasons to return it to the pool, and only one may
    // do so.
    w.SetEntry("Projectiles", "UZI [#prefab:DefaultBullet, #speed:50.0, #damage:10.0, #lifetime:0.01]");
    // The bullet appears at z = 2.2 and moves 1 m in its first frame, to 3.2, which takes it
    // through the wall's near face at 2.9.
    w.Wall("Wall", {0, 0.5f, 3.0f}, {4, 4, 0.2f});  // reached in the first frame, the last of its life
    LogCapture log;
    ASSERT_NE(ProjectileManager::AddProjectile("UZI", {0, 0.5f, 0}, {0, 0, 1}, HitData(), false), nullptr);
    // Counted after the launch, so the bullet in flight is not included and a single return adds
    // exactly one.
    size_t freeBefore = Bullets().freeObjects.size();
    w.Frames(2);
    EXPECT_FALSE(log.Contains("Ignored the return")) << "returned twice";
    EXPECT_EQ(Bullets().freeObjects.size(), freeBefore + 1);
    EXPECT_TRUE(Bullets().inUseObjects.empty());
    EXPECT_EQ(ImpactManager::impactCounter, 1);  // ricochet on the wall
}

TEST_F(ProjectileFlight, BulletsRunOutOfLifeAndGoBackToTheirPool) {
    SceneObject* flying = ProjectileManager::AddProjectile("DefaultBullet", {0, 1, 0}, {0, 0, 1}, HitData(), false);
    ASSERT_NE(flying, nullptr);
    auto* bullet = flying->GetComponent<DefaultBullet>();
    ASSERT_NE(bullet, nullptr);
    EXPECT_NEAR(flying->transform().position().z, 2.2f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(flying->transform().up(), {0, 0, 1}), 0.0f, 0.1f) << "models fly along their up axis";
    w.Frames(10);
    // Ten frames have run but only nine steps of life are missing from the strength: 1 - 9 * 0.02
    // = 0.82 for a lifetime of 1 s.
    EXPECT_NEAR(bullet->projectileData.strength, 1.0f - 9 * 0.02f, 1e-3f) << "strength falls with life";
    // That makes 55 frames or 1.1 s, past the 1 s lifetime. The pointer can still be read
    // afterwards because a pooled object is switched off, not destroyed.
    w.Frames(45);
    EXPECT_TRUE(Bullets().inUseObjects.empty());
    EXPECT_FALSE(flying->activeSelf());
}

TEST_F(ProjectileFlight, AShotAtAnUnlistedLayerIsSpentWithoutEffect) {
    SceneObject* pickUp = w.Wall("PickUp", {0, 1, 10}, {2, 2, 1}, GameLayers::PickUps);
    (void)pickUp;
    // Passing false turns collisions between the two layers on. The projectile mask below must
    // include the layer as well for the shot to meet the pick-up.
    w.physics->IgnoreLayerCollision(GameLayers::PickUps, GameLayers::Default, false);
    ProjectileManager::projectileLayerMask |= LayerBit(GameLayers::PickUps);
    ProjectileManager::AddProjectile("DefaultBullet", {0, 1, 0}, {0, 0, 1}, HitData(), false);
    // Three frames are 0.06 s of a 1 s lifetime, so an empty in-use list means that the bullet was
    // stopped by the pick-up and did not simply expire.
    w.Frames(3);
    EXPECT_TRUE(Bullets().inUseObjects.empty());
    EXPECT_EQ(ImpactManager::impactCounter, 0);
}

TEST_F(ProjectileFlight, FriendlyShotsPassTheHeroHarmlesslyButEnemyShotsHurtHim) {
    CombatTestCharacter* hero = w.Target("Hero", {0, 0, 10}, GameLayers::Ravozi, "Ravozi");
    // The two shots differ only in the last argument, which marks a friendly shot. In three frames
    // each covers 18 m from z = 2.2, well past the hero at z = 10.
    ProjectileManager::AddProjectile("DefaultBullet", {0, 1, 0}, {0, 0, 1}, HitData(), true);
    w.Frames(3);
    EXPECT_TRUE(hero->hits.empty());
    ProjectileManager::AddProjectile("DefaultBullet", {0, 1, 0}, {0, 0, 1}, HitData(), false);
    w.Frames(3);
    EXPECT_EQ(hero->hits.size(), 1u);
}

TEST_F(ProjectileFlight, APoolRunDryGrowsInsteadOfTakingBackShotsInFlight) {
    std::vector<SceneObject*> shots;
    // No frame runs between the launches, so no shot can expire or hit, and the last five have to
    // come from growing the pool.
    for (int k = 0; k < ProjectileManager::kBulletPool + 5; ++k)
        shots.push_back(ProjectileManager::AddProjectile("DefaultBullet", {0, 1, 0}, {0, 0, 1}, HitData(), false));
    for (SceneObject* s : shots) {
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->activeSelf());
        EXPECT_EQ(s->GetComponents<DefaultBullet>().size(), 1u) << "one behaviour per pooled object";
    }
    // Equal counts show that no object was handed out twice: a shot taken back for a later launch
    // would leave fewer objects in use than launches made.
    EXPECT_EQ(Bullets().inUseObjects.size(), shots.size());
}

TEST_F(ProjectileFlight, MissingEntriesAndTemplatesLaunchNothingAndSaySo) {
    LogCapture log;
    EXPECT_EQ(ProjectileManager::AddProjectile("NoSuchShot", {0, 0, 0}, {0, 0, 1}, HitData(), false), nullptr);
    EXPECT_TRUE(log.Contains("No \"Projectiles\" entry NoSuchShot"));
    w.SetEntry("Projectiles", "Ghost [#prefab:NoModel, #speed:10.0]");
    EXPECT_EQ(ProjectileManager::AddProjectile("Ghost", {0, 0, 0}, {0, 0, 1}, HitData(), false), nullptr);
    EXPECT_TRUE(log.Contains("No template Projectiles/NoModel_Prefab"));
    // This entry names a template that exists, yet the launch fails: the flight behaviour is
    // chosen by the entry's own name, not by its prefab. The check at the end makes sure that this
    // late failure leaves no bullet marked as in use.
    w.SetEntry("Projectiles", "Shapeless [#prefab:DefaultBullet, #speed:10.0]");
    EXPECT_EQ(ProjectileManager::AddProjectile("Shapeless", {0, 0, 0}, {0, 0, 1}, HitData(), false), nullptr);
    EXPECT_TRUE(log.Contains("has no flight behaviour"));
    EXPECT_TRUE(Bullets().inUseObjects.empty());
}

// ---- rockets ----------------------------------------------------------------------------------

class RocketFlight : public ProjectileFlight {
protected:
    // At 20 m/s the rocket moves 0.4 m per frame, and its 2 s of life last 100 frames.
    RocketFlight() { w.SetEntry("Projectiles", "RpgRocket [#prefab:RpgRocket, #speed:20.0, #lifetime:2.0, #explosion:DefaultSmall, #areaDamage:Small]"); }
};

TEST_F(RocketFlight, WithoutATargetItFliesStraightSpinsAndExpiresWithoutABurst) {
    SceneObject* r = ProjectileManager::AddProjectile("RpgRocket", {0, 10, 0}, {1, 0, 0}, HitData(), false);
    ASSERT_NE(r, nullptr);
    auto* rocket = r->GetComponent<Rocket>();
    EXPECT_FALSE(rocket->homeTo);
    Quaternion before = r->transform().rotation();
    w.Frames(20);
    EXPECT_NEAR(r->transform().position().y, 10.0f, 1e-3f);
    // The rocket starts 2.2 m ahead of the launch point and gains 20 * 0.4 = 8 m, so x should be
    // 10.2. The spin over the same 0.4 s is 18 degrees.
    EXPECT_NEAR(r->transform().position().x, 2.2f + 20 * 20.0f * 0.02f, 0.05f);
    EXPECT_NEAR(Quaternion::Angle(before, r->transform().rotation()), 20 * 45.0f * 0.02f, 0.5f) << "spins 45 degrees a second";
    // With the 20 frames above this makes 2.8 s, beyond the 2 s lifetime. Running out of life
    // returns the rocket to its pool without an explosion or area damage.
    w.Frames(120);
    EXPECT_EQ(ExplosionManager::explosionCounter, 0);
    EXPECT_EQ(AreaDamageManager::areaDamageCounter, 0);
    EXPECT_TRUE(PoolManager::availablePools["RpgRocket"]->inUseObjects.empty());
}

TEST_F(RocketFlight, AtAnAimPointItSteersAndBurstsOnceItMovesAway) {
    SceneObject* target = w.world.CreateObject("Aimed");  // nothing to touch: no collider
    HitData aim;
    aim.result = true;
    aim.gameObject = target;
    aim.position = {0, 10, 20};
    aim.distance = 20.0f;
    SceneObject* r = ProjectileManager::AddProjectile("RpgRocket", {0, 10, 0}, {0, 0, 1}, aim, target, false);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->GetComponent<Rocket>()->homeTo);
    float closest = 1e9f;
    // The target has no collider and expiry causes no burst, so the explosion can only come from
    // the rocket noticing that it is moving away again. The 17.8 m to the aim point take about 45
    // frames, well inside the limit of 100.
    for (int k = 0; k < 100 && ExplosionManager::explosionCounter == 0; ++k) {
        // Measured before the frame runs, because the frame with the burst also sends the rocket
        // back to its pool.
        closest = std::min(closest, Vector3::Distance(r->transform().position(), aim.position));
        w.Frames(1);
    }
    EXPECT_EQ(ExplosionManager::explosionCounter, 1);
    EXPECT_EQ(AreaDamageManager::areaDamageCounter, 1);
    EXPECT_LT(closest, 3.0f) << "it flew to its aim point first";
    EXPECT_TRUE(PoolManager::availablePools["RpgRocket"]->inUseObjects.empty());
}

TEST_F(RocketFlight, AHitBurstsItOnceAndTheTrailIsLeftToFade) {
    w.Wall("Wall", {0, 10, 8}, {6, 6, 0.5f});
    SceneObject* r = ProjectileManager::AddProjectile("RpgRocket", {0, 10, 0}, {0, 0, 1}, HitData(), false);
    ASSERT_NE(r, nullptr);
    SceneObject* trail = r->GetComponent<Rocket>()->trail.get();
    ASSERT_NE(trail, nullptr);
    // The wall's near face is at z = 7.75, so the rocket needs about 14 frames at 0.4 m each from
    // z = 2.2.
    w.Frames(20);
    EXPECT_EQ(ExplosionManager::explosionCounter, 1);
    EXPECT_EQ(AreaDamageManager::areaDamageCounter, 1);
    Ref<SceneObject> trailRef(trail);
    ASSERT_TRUE(trailRef);
    EXPECT_EQ(trailRef->transform().parent(), nullptr) << "detached from the pooled rocket";
    // The burst came a few frames before this point, so 3.2 s more is enough to pass the 3 s the
    // trail is kept.
    RunSeconds(w.world, 3.2, CombatWorld::kStep);
    EXPECT_FALSE(trailRef) << "removed 3 s later";
}

TEST_F(ProjectileFlight, MissilesHomeOnlyOnVehiclesBuildingsOrTheHeroAndFlyOnWhenTheTargetIsGone) {
    SceneObject* truck = w.world.CreateObject("Truck");
    truck->SetLayer(GameLayers::Vehicles);
    truck->transform().SetPosition({30, 10, 30});
    HitData aim;
    aim.result = true;
    aim.gameObject = truck;
    aim.position = truck->transform().position();
    aim.distance = 42.0f;
    SceneObject* m = ProjectileManager::AddProjectile("Missile", {0, 10, 0}, {0, 0, 1}, aim, truck, false);
    ASSERT_NE(m, nullptr);
    auto* missile = m->GetComponent<Missile>();
    EXPECT_TRUE(missile->homeTo);
    w.Frames(30);
    truck->transform().SetPosition({-30, 10, 30});  // it follows a moving target
    w.Frames(20);
    // The end position is read again from the target during the flight. Had it been fixed at
    // launch, it would still be the old place at x = 30.
    EXPECT_TRUE(Vector3::Approximately(missile->projectileData.endPosition, {-30, 10, 30}));
    EXPECT_LT(m->transform().up().x, 0.0f) << "turned toward the target's new place";
    w.world.Destroy(truck);
    w.Frames(5);
    EXPECT_FALSE(missile->homeTo) << "a destroyed target ends the homing, not the game";

    SceneObject* lamp = w.world.CreateObject("Lamp");  // Default layer: no homing
    SceneObject* m2 = ProjectileManager::AddProjectile("Missile", {0, 10, 0}, {0, 0, 1}, aim, lamp, false);
    EXPECT_FALSE(m2->GetComponent<Missile>()->homeTo);
}

TEST_F(ProjectileFlight, ApacheRocketsDropSlightlyAndLookWhereTheyFly) {
    SceneObject* r = ProjectileManager::AddProjectile("ApacheRocket", {0, 50, 0}, {0, 0, 1}, HitData(), false);
    ASSERT_NE(r, nullptr);
    auto* rocket = r->GetComponent<ApacheRocket>();
    w.Frames(60);
    EXPECT_LT(r->transform().position().y, 50.0f);
    EXPECT_NEAR(Vector3::Angle(rocket->projectileData.direction, r->transform().up()), 0.0f, 0.01f);
    // The direction tips by 0.15 degrees a step, and one step more than the frames run is
    // expected: 61 * 0.15 = 9.15 degrees. The tolerance of 0.3 is worth two steps.
    EXPECT_NEAR(Vector3::Angle(rocket->projectileData.direction, {0, 0, 1}), 61 * 0.15f, 0.3f);
}

// ---- shells -----------------------------------------------------------------------------------

TEST(ShellBallistics, LaunchIsAt45DegreesAndComesDownOnTheAimPoint) {
    const float g = 9.81f;
    // On level ground at 45 degrees the range is v^2 / g, so 40 m needs v = sqrt(40 * 9.81), about
    // 19.8 m/s.
    Vector3 v = Shell::LaunchVelocity({0, 0, 0}, {40, 0, 0}, g);
    EXPECT_NEAR(Vector3::Angle(v, {1, 0, 0}), 45.0f, 1e-3f);
    EXPECT_NEAR(v.magnitude(), std::sqrt(40.0f * g), 1e-3f) << "level ground: range v^2 / g";
    // Aimed below and above: where the arc passes the aim point's horizontal distance, it is at
    // the aim point's height.
    for (Vector3 aim : {Vector3(6, -100, 0), Vector3(30, -10, 20), Vector3(25, 8, 0)}) {
        // For the aim (30, -10, 20) the horizontal distance is 36.06 m and each velocity component
        // about 11.77 m/s, so the shell gets there after 3.06 s, at 36.06 - 46.06 = -10 m. A point
        // can be reached at 45 degrees only if it is less high than it is far away, as with 8 m up
        // at 25 m.
        Vector3 u = Shell::LaunchVelocity({0, 0, 0}, aim, g);
        float horizontal = std::sqrt(u.x * u.x + u.z * u.z);
        EXPECT_NEAR(u.y, horizontal, 1e-3f) << "45 degrees";
        float r = std::sqrt(aim.x * aim.x + aim.z * aim.z);
        float t = r / horizontal;
        EXPECT_NEAR(u.y * t - 0.5f * g * t * t, aim.y, 0.05f) << aim.x << "," << aim.y;
    }
    // Checked apart from the loop because the horizontal speed is zero here, and the time r /
    // horizontal would be 0 / 0.
    Vector3 drop = Shell::LaunchVelocity({0, 0, 0}, {0, -100, 0}, g);
    EXPECT_NEAR(drop.magnitude(), 0.0f, 1e-4f) << "straight below: it just drops";
}

TEST_F(ProjectileFlight, AShellWithoutATargetDropsNearlyStraightAndBurstsOnTheGround) {
    w.Wall("Ground", {0, -0.5f, 0}, {400, 1, 400});
    SceneObject* s = ProjectileManager::AddProjectile("Shell", {0, 40, 0}, {0, -1, 0}, HitData(), false);
    ASSERT_NE(s, nullptr);
    Ref<SceneObject> shell(s);
    Vector3 last = s->transform().position();
    // A free fall from 40 m takes about 2.9 s, or 143 frames, so 400 leave ample room. The
    // reference turns false when the shell is destroyed, which ends the loop.
    for (int k = 0; k < 400 && shell; ++k) {
        // Kept from before each frame because the position is gone once the shell is. At about 28
        // m/s it falls 0.56 m per frame, so the last one recorded must be close to the ground.
        last = shell->transform().position();
        w.Frames(1);
    }
    EXPECT_FALSE(shell) << "destroyed, not pooled";
    EXPECT_EQ(ExplosionManager::explosionCounter, 1);
    EXPECT_EQ(AreaDamageManager::areaDamageCounter, 1);
    EXPECT_LT(std::sqrt(last.x * last.x + last.z * last.z), 15.0f) << "came down near the point below it";
    EXPECT_LT(last.y, 2.0f);
}

// ---- grenades ---------------------------------------------------------------------------------

TEST_F(ProjectileFlight, AGrenadeAimedCloseStillFliesAndExplodes) {
    w.Wall("Ground", {0, -0.5f, 0}, {200, 1, 200});
    HitData close;
    close.result = true;
    close.position = {0, 0, 0.5f};
    // A bullet aimed this close would be settled as an instant hit without an object.
    close.distance = 0.1f;
    SceneObject* g = ProjectileManager::AddProjectile("Grenade", {0, 1, 0}, {0, 0, 1}, close, false);
    ASSERT_NE(g, nullptr) << "a grenade is never an instant hit";
    Ref<Grenade> grenade(g->GetComponent<Grenade>());  // stripped once back in its pool
    ASSERT_TRUE(grenade);
    // The reference is tested before exploded() is called, since the component may already be
    // gone. 300 frames are 6 s, longer than the fuse of about 5 s.
    for (int k = 0; k < 300 && !(!grenade || grenade->exploded()); ++k) w.Frames(1);
    EXPECT_TRUE(!grenade || grenade->exploded());
    EXPECT_EQ(ExplosionManager::explosionCounter, 1);
    EXPECT_EQ(AreaDamageManager::areaDamageCounter, 1);
    EXPECT_TRUE(PoolManager::availablePools["Grenade"]->inUseObjects.empty());
}

TEST_F(ProjectileFlight, AGrenadeInTheAirExplodesWhenItsFuseRunsOut) {
    // There is no ground in this test, so only the fuse can set the grenade off. The two checks
    // place it between 4.9 and 5.1 s.
    SceneObject* g = ProjectileManager::AddProjectile("Grenade", {0, 500, 0}, {0, 0, 1}, HitData(), false);
    ASSERT_NE(g, nullptr);
    RunSeconds(w.world, 4.9, CombatWorld::kStep);
    EXPECT_EQ(ExplosionManager::explosionCounter, 0);
    RunSeconds(w.world, 0.2, CombatWorld::kStep);
    EXPECT_EQ(ExplosionManager::explosionCounter, 1);
}

}  // namespace
}  // namespace rv::test
