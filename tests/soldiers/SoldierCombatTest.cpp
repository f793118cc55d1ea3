// The soldier's gun, bullets, health with shields, hit boxes, death, and grenades.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "combat/DamageEntries.h"
#include "platform/physics/Rigidbody.h"
#include "soldiers/AnimationScript.h"
#include "soldiers/BulletScript.h"
#include "soldiers/CustomAIBehaviour.h"
#include "soldiers/ExplosionScript.h"
#include "soldiers/GrenadeScript.h"
#include "soldiers/GunScript.h"
#include "soldiers/HitBox.h"
#include "soldiers/SoldierFixture.h"
#include "soldiers/SoldierWiring.h"

namespace rv::test {
namespace {

// --- hero damage by level -----------------------------------------------------------------------------

TEST(HeroDamage, SoldierBulletsAreScaledDownByTheBattleLevel) {
    struct Case {
        int level;
        float expected;
    };
    // Of 50 damage, levels 1 and 2 let a fifth through, 3 to 5 a third, 6 to 9 a half, and from 10
    // on all of it. The rows sit on both sides of each step, so a shifted boundary shows.
    for (const Case c : {Case{1, 10.0f}, Case{2, 10.0f}, Case{3, 50.0f / 3.0f}, Case{4, 50.0f / 3.0f}, Case{5, 50.0f / 3.0f},
                         Case{6, 25.0f}, Case{7, 25.0f}, Case{9, 25.0f}, Case{10, 50.0f}, Case{12, 50.0f}})
        EXPECT_FLOAT_EQ(BulletScript::HeroDamageAtLevel(50.0f, c.level), c.expected) << "level " << c.level;
}

// --- health and shields ---------------------------------------------------------------------------------

struct ShieldCase {
    // False takes the damage from health and shields alike; true lets the shields absorb it first
    // and passes on the rest.
    bool block;
    float damage;
    // What is left after the hit, as with the shields below, starting from 100 and 25.
    float health;
    float shields;
};

class Shields : public ::testing::TestWithParam<ShieldCase> {};

TEST_P(Shields, DamageGoesThroughOrIsAbsorbed) {
    const ShieldCase c = GetParam();
    SoldierWorld w;
    w.BuildNav();
    BaseScript* b = w.Spawn("Soldiers/Soldier_Prefab", {0, 0, 0});
    HealthScript* h = b->health();
    // Staggering is turned off so that the hit changes the two numbers and does not start an
    // override.
    h->canStagger = false;
    h->shieldsBlockDamage = c.block;
    // The expected values are worked out from the prefab's 100 and 25, so a change to the prefab
    // stops the test here and not with a puzzling difference later.
    ASSERT_FLOAT_EQ(h->health, 100.0f);
    ASSERT_FLOAT_EQ(h->shields, 25.0f);
    h->ReduceHealthAndShields(c.damage);
    EXPECT_FLOAT_EQ(h->health, c.health);
    EXPECT_FLOAT_EQ(h->shields, c.shields);
}

// Not blocking, 30 leaves 70 health, and the shields stop at 0 and not at -5. Blocking, the
// shields take 25 of the 30 and the last 5 reach the health, leaving 95.
INSTANTIATE_TEST_SUITE_P(Table, Shields,
                         ::testing::Values(ShieldCase{false, 30, 70, 0}, ShieldCase{false, 10, 90, 15},
                                           ShieldCase{true, 30, 95, 0}, ShieldCase{true, 10, 100, 15}));

TEST(Shields, RegenerateFiveSecondsAfterTheLastHitAtTenPerSecond) {
    SoldierWorld w;
    w.BuildNav();
    BaseScript* b = w.Spawn("Soldiers/Soldier_Prefab", {0, 0, 0});
    HealthScript* h = b->health();
    h->canStagger = false;
    h->ReduceHealthAndShields(25.0f);
    // Cleared by hand so that the return to true can be traced to the refilled shields.
    b->shouldFireFromCover = false;
    // 290 ticks are about 4.83 s, just short of the five-second wait. Ticking the health script
    // directly moves its clock and runs no world frames.
    for (int i = 0; i < 290; ++i) h->Tick(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(h->shields, 0.0f) << "still waiting";
    for (int i = 0; i < 70; ++i) h->Tick(1.0f / 60.0f);
    // 360 ticks make 6 s, so one second of refilling at 10 a second has passed. The tolerance
    // allows for a few ticks of rounding.
    EXPECT_NEAR(h->shields, 10.0f, 0.8f);
    EXPECT_FALSE(b->shouldFireFromCover);
    for (int i = 0; i < 120; ++i) h->Tick(1.0f / 60.0f);
    // Two more seconds would bring 30; the refill stops at the full 25.
    EXPECT_FLOAT_EQ(h->shields, 25.0f);
    EXPECT_TRUE(b->shouldFireFromCover) << "full shields let it fire from cover again";
}

// --- hit boxes and death ---------------------------------------------------------------------------------

// Counts the brain's death messages on a soldier.
class DeathListener : public Component {
public:
    int deaths = 0;
    // Returns true for the one message it handles and false for others. The payload is ignored,
    // since the count is what matters.
    bool OnMessage(std::string_view name, const std::any&) override {
        if (name == "OnAIDeath") ++deaths;
        return name == "OnAIDeath";
    }
};

// Finds a hit box by the name of the object that carries it, and gives null when there is none.
// Callers use the result unchecked, so the name must match a part of the prefab. It takes the body
// and not the brain, so it still works after the brain is gone.
HitBox* Box(SceneObject* body, const char* name) {
    for (HitBox* h : body->GetComponentsInChildren<HitBox>())
        if (h->gameObject()->name() == name) return h;
    return nullptr;
}
HitBox* Box(BaseScript* b, const char* name) { return Box(b->gameObject(), name); }

TEST(Death, HappensOnceWhateverHitsTheBodyAfterwards) {
    SoldierWorld w;
    w.BuildNav();
    BaseScript* b = w.Spawn("Soldiers/Soldier_Prefab", {0, 0, 0});
    SceneObject* body = b->gameObject();  // stays a while after the brain is gone
    auto* listener = body->AddComponent<DeathListener>();
    w.Frames(1);
    // Pellets of one shot, then a blast over every hit box, then shots at the body.
    for (int i = 0; i < 8; ++i) Box(body, "HitBoxTorso")->Damage(30.0f, 0, 0);
    // The blast comes from shooter 7 and the pellets from shooter 0. The recorded kill must name
    // 0, which proves that the pellets killed and that the blast did not replace or repeat it.
    for (HitBox* h : body->GetComponentsInChildren<HitBox>()) h->Damage(200.0f, 7, 0);
    w.Frames(2);
    Box(body, "HitBoxHead")->Damage(50.0f, 0, 0);
    EXPECT_EQ(w.link.kills.size(), 1u);
    EXPECT_EQ(w.link.deaths.size(), 1u);
    EXPECT_EQ(listener->deaths, 1);
    // The first fatal hit was on the torso; the later shot at the head must not turn it into a
    // head shot.
    EXPECT_FALSE(w.link.kills[0].head);
    EXPECT_EQ(w.link.kills[0].shooter, 0);
    EXPECT_EQ(w.link.deaths[0].team, 1);
    EXPECT_FALSE(w.link.deaths[0].pickUp.empty());
}

TEST(Death, TheHeadBoxDoublesAndCountsAHeadShot) {
    SoldierWorld w;
    w.BuildNav();
    BaseScript* b = w.Spawn("Soldiers/Soldier_Prefab", {0, 0, 0});
    HealthScript* h = b->health();
    h->canStagger = false;
    w.Frames(1);
    Box(b, "HitBoxHead")->Damage(10.0f, 0, 0);
    // 10 on the head counts as 20, and 100 becomes 80. The loss shows in full although the shields
    // were up, so they do not absorb damage on this prefab.
    EXPECT_FLOAT_EQ(h->health, 80.0f);
    Box(b, "HitBoxLeftLeg")->Damage(10.0f, 0, 0);
    // A leg halves the damage: 10 takes off 5, from 80 to 75.
    EXPECT_FLOAT_EQ(h->health, 75.0f);
    Box(b, "HitBoxHead")->Damage(100.0f, 0, 0);
    ASSERT_EQ(w.link.kills.size(), 1u);
    EXPECT_TRUE(w.link.kills[0].head);
}

TEST(Death, TheHerosShotsReachAHitBoxAsShooterZero) {
    SoldierWorld w;
    w.BuildNav();
    // Puts the soldiers' handler behind DamageEntries, which DamageSoldier goes through.
    SoldierWiring::Connect();
    BaseScript* b = w.Spawn("Soldiers/Soldier_Prefab", {0, 0, 0});
    b->health()->canStagger = false;
    w.Frames(1);
    SceneObject* torso = Box(b, "HitBoxTorso")->gameObject();
    EXPECT_TRUE(DamageEntries::DamageSoldier(*torso, 200.0f));
    EXPECT_FALSE(DamageEntries::DamageSoldier(*b->gameObject(), 200.0f)) << "the root carries no hit box";
    // The handler is static and would outlive this world, so it is cleared here. It comes before
    // the ASSERT, which would leave the test early on failure and skip the reset.
    DamageEntries::soldiers = nullptr;
    ASSERT_EQ(w.link.kills.size(), 1u);
    EXPECT_EQ(w.link.kills[0].shooter, 0);
}

TEST(Death, ASoldiersKillCarriesItsOwnId) {
    SoldierWorld w;
    w.BuildNav();
    BaseScript* shooter = w.Spawn("Soldiers/SoldierAssistant_Prefab", {0, 0, 0});
    BaseScript* b = w.Spawn("Soldiers/Soldier_Prefab", {0, 0, 10}, 180.0f);
    w.Frames(1);
    Box(b, "HitBoxTorso")->Damage(500.0f, shooter->gun()->targetId, 0);
    ASSERT_EQ(w.link.kills.size(), 1u);
    EXPECT_EQ(w.link.kills[0].shooter, shooter->target()->GetUniqueID());
    // Zero means the hero, so a soldier's own id must never be zero or its kills would be credited
    // to him.
    EXPECT_NE(w.link.kills[0].shooter, 0);
}

// --- firing timeline --------------------------------------------------------------------------------------

// A soldier that stands still and only shoots, and a target 10 m ahead; random draws are all 0
// (volleys of the fewest bursts, no added pause, no spread).
struct Range {
    // Declared first because the pointers below refer to objects that live in it.
    SoldierWorld w;
    BaseScript* gunner = nullptr;
    GunScript* gun = nullptr;
    TargetScript* target = nullptr;

    explicit Range(const std::function<void(GunScript&)>& configure, float distance = 10.0f) {
        w.BuildNav();
        w.world.random().SetScript([] { return 0.0f; });
        // Suspended until everything is added and set, so that start-up code sees the finished
        // values.
        w.world.SuspendLifecycle();
        SceneObject* o = w.world.CreateObject("Gunner");
        SceneObject* muzzle = w.world.CreateObject("Muzzle", o);
        // The muzzle serves as both eye and bullet spawn, at 1.4 m, the same height as the target,
        // so the line of fire is level.
        muzzle->transform().SetLocalPosition({0, 1.4f, 0.5f});
        auto* t = o->AddComponent<TargetScript>();
        t->eyeTransform = Ref<SceneObject>(muzzle);
        t->myTeamID = 1;
        t->enemyTeamsIDs = {0};
        gun = o->AddComponent<GunScript>();
        gun->bulletObject = "Soldiers/SoldierBullet_Prefab";
        gun->bulletSpawn = Ref<SceneObject>(muzzle);
        // With random draws of 0 a volley has 6 rounds, two bursts of three.
        gun->minRoundsPerVolley = 6;
        gun->maxRoundsPerVolley = 9;
        gun->shotsPerBurst = 3;
        // Ten shots a second put 0.1 s between shots of a burst; the rate of 2 below puts 0.5 s
        // between the last shot of one burst and the first of the next.
        gun->burstFireRate = 10.0f;
        gun->rateOfFire = 2.0f;
        gun->minPauseTime = 1.0f;
        gun->randomPauseTimeAdd = 2.0f;
        gun->bulletsUntilReload = 9;
        gun->reloadTime = 2.0f;
        gun->soundRadius = 0.0f;
        // Runs after the defaults and before the lifecycle resumes, so a test can override a value
        // and the gun's start-up still corrects it, as with shotsPerBurst of 0.
        configure(*gun);
        o->AddComponent<AnimationScript>();
        gunner = o->AddComponent<BaseScript>();
        // Custom for both type and idle yields no behaviour at all, which keeps the gunner where
        // it stands.
        gunner->myAIType = BaseScript::AIType::Custom;
        gunner->myIdleBehaviour = BaseScript::IdleBehaviour::Custom;
        gunner->shouldTryAndDodge = false;
        w.world.ResumeLifecycle(o);
        // Seen at the first look, in the first frame.
        target = w.Target({0, 1.4f, distance});
    }
    // The times (from now) at which shots left, over `seconds`.
    std::vector<float> ShotTimes(float seconds) {
        std::vector<float> times;
        int fired = gun->shotsFired();
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            // Counted before each frame is run, so a shot fired during frame i is stamped (i + 1)
            // / 60, and several shots in one frame share a time. Shots fired before the call are
            // left out.
            for (; fired < gun->shotsFired(); ++fired) times.push_back(static_cast<float>(i) / 60.0f);
            w.Frames(1);
        }
        return times;
    }
};

TEST(Firing, VolleysOfBurstsPausesAndReloadFollowTheirTimes) {
    Range r([](GunScript&) {});
    const std::vector<float> t = r.ShotTimes(7.0f);
    // Two bursts of three, a second's pause, two more, a pause, one last burst from the
    // magazine's remainder... the magazine of 9 holds three bursts: 2 + 1, then a 2 s reload.
    ASSERT_GE(t.size(), 9u);
    // Times are taken from the first shot, so the moments spent noticing and turning to the target
    // do not count.
    const float t0 = t[0];
    // Shots at 0, 0.1 and 0.2, then 0.5 s until the next burst at 0.7.
    const float expected[] = {0.0f, 0.1f, 0.2f, 0.7f, 0.8f, 0.9f};
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(t[i] - t0, expected[i], 0.04f) << "shot " << i;
    // The second volley (one burst: the magazine holds only three more) after the 1 s pause.
    EXPECT_NEAR(t[6] - t0, 1.9f, 0.08f);  // a few frames pass between the pause and the next volley
    EXPECT_NEAR(t[8] - t[6], 0.2f, 0.04f);
    // Empty: a 2 s reload before the next shot.
    ASSERT_GE(t.size(), 10u);
    EXPECT_NEAR(t[9] - t[8], 2.0f, 0.1f);
}

TEST(Firing, EdgeCasesNeverHangTheCycle) {
    {
        Range r([](GunScript& g) { g.shotsPerBurst = 0; });
        // Start-up raises 0 to 1, for a burst of no shots would never use up its volley.
        EXPECT_EQ(r.gun->shotsPerBurst, 1);
        EXPECT_GT(r.ShotTimes(2.0f).size(), 0u);
    }
    {
        Range r([](GunScript& g) {
            g.reloadTime = 0.0f;
            // One burst of three empties this magazine, so the reload of no length comes up
            // straight away.
            g.bulletsUntilReload = 3;
        });
        r.ShotTimes(0.5f);
        EXPECT_EQ(r.gun->currentBulletsUntilReload, 3) << "refilled after its volley at once";
    }
    {
        // The target is 10 m off, beyond this 5 m limit and, in the next case, nearer than the 20
        // m minimum.
        Range r([](GunScript& g) { g.maximumDistToFireGun = 5.0f; });
        EXPECT_TRUE(r.ShotTimes(3.0f).empty()) << "beyond reach: no volley";
    }
    {
        Range r([](GunScript& g) { g.minimumDistToFireGun = 20.0f; });
        EXPECT_TRUE(r.ShotTimes(3.0f).empty()) << "too near: no volley";
    }
    {
        // The body not turning (dodging, staggered): cycles come and go, no shot, no hang.
        Range r([](GunScript&) {});
        r.gunner->animation()->StopRot();
        // With no turn speed the body cannot take aim. That the call returns at all is half of the
        // test; the empty list is the other half.
        r.gunner->animation()->turnSpeed = 0.0f;
        EXPECT_TRUE(r.ShotTimes(3.0f).empty());
    }
}

// --- grenades ----------------------------------------------------------------------------------------

TEST(Grenade, BallisticsOfTheFortyFiveDegreeThrow) {
    // At 45 degrees the time is the root of 2 x (distance - height) / g: the root of 20 / 9.81 is
    // 1.428 s. The speed is then the root of 98.1, about 9.90 m/s.
    EXPECT_NEAR(GrenadeScript::FlightTime(10.0f, 0.0f, -9.81f), 1.428f, 0.005f);
    EXPECT_NEAR(GrenadeScript::LaunchSpeed(10.0f, 0.0f, -9.81f), 9.90f, 0.02f);
    // A point as high as it is far: the plain formula divides by zero there.
    const float t = GrenadeScript::FlightTime(5.0f, 5.0f, -9.81f);
    EXPECT_TRUE(std::isfinite(t));
    // Distance minus height is 0 here, so the time would come out as 0; the floor keeps it usable
    // as a divisor.
    EXPECT_GE(t, GrenadeScript::kMinFlightTime);
    EXPECT_TRUE(std::isfinite(GrenadeScript::LaunchSpeed(5.0f, 5.0f, -9.81f)));
    EXPECT_TRUE(std::isfinite(GrenadeScript::LaunchSpeed(0.0f, 0.0f, -9.81f)));
}

TEST(Grenade, AThrownGrenadeLandsNearItsPoint) {
    SoldierWorld w;
    w.BuildNav();
    SceneObject* g = Loader::LoadTemplate(w.world, "Soldiers/SoldierGrenade_Prefab");
    ASSERT_TRUE(g);
    g->transform().SetPosition({0, 1.0f, 0});
    // The throw is worked out without air drag, so drag would make it fall short.
    g->GetComponent<Rigidbody>()->drag = 0.0f;
    // A fuse well beyond the 1.43 s of flight, so the grenade is still there when it comes down.
    g->GetComponent<GrenadeScript>()->timeTilExplode = 10.0f;
    w.Frames(1);
    g->GetComponent<GrenadeScript>()->SetTarget({10, 1.0f, 0});
    Vector3 last = g->transform().position();
    bool crossed = false;
    for (int i = 0; i < 240 && !crossed; ++i) {
        w.Frames(1);
        const Vector3 now = g->transform().position();
        // Looks for the fall back through the starting height of 1 m. The test on x leaves out a
        // dip right at the throw.
        if (last.y >= 1.0f && now.y < 1.0f && now.x > 1.0f) {
            crossed = true;
            // The grenade covers about 7 m/s along x, some 0.12 m a frame, so 0.6 m allows for
            // about five frames.
            EXPECT_NEAR(now.x, 10.0f, 0.6f);
            EXPECT_NEAR(static_cast<float>(i) / 60.0f, 1.43f, 0.1f);
        }
        last = now;
    }
    // Without this, a grenade that never came down would pass, since the checks above would not
    // have run.
    EXPECT_TRUE(crossed);
}

TEST(Grenade, WarningsReachSoldiersInRadiusWithAPlainDistanceAndSkipTheHero) {
    SoldierWorld w;
    w.BuildNav();
    BaseScript* near = w.Spawn("Soldiers/Soldier_Prefab", {4, 0, 0});
    BaseScript* far = w.Spawn("Soldiers/Soldier_Prefab", {12, 0, 0});
    // About 3 m from the grenade, nearer than the first soldier, so it is skipped for having no
    // brain and not for its distance.
    w.Target({0, 1.0f, 3});  // the hero: a target without a brain
    SceneObject* g = Loader::LoadTemplate(w.world, "Soldiers/SoldierGrenade_Prefab");
    g->transform().SetPosition({0, 0.2f, 0});
    w.Frames(2);
    g->GetComponent<GrenadeScript>()->WarnNearby();
    EXPECT_STREQ(near->currentBehaviour ? near->currentBehaviour->typeName() : "", "RunAwayFromGrenade");
    // 10 m, not 100: this distance is passed on unsquared, unlike the squared ranges elsewhere in
    // the brain.
    EXPECT_FLOAT_EQ(near->distToRunFromGrenades, 7.0f + 3.0f);
    EXPECT_NE(far->currentBehaviour ? std::string(far->currentBehaviour->typeName()) : "", "RunAwayFromGrenade");
}

TEST(Grenade, TheBlastHurtsEachSoldierOnceAndCarriesTheThrowersId) {
    SoldierWorld w;
    w.BuildNav();
    BaseScript* b = w.Spawn("Soldiers/Soldier_Prefab", {2, 0, 0});
    b->health()->canStagger = false;
    w.Frames(1);
    SceneObject* blast = Loader::LoadTemplate(w.world, "Soldiers/SoldierExplosion_Prefab");
    blast->transform().SetPosition({0, 0.5f, 0});
    // Set after loading and before the next frames, in which the blast deals its damage, so id and
    // damage are in place by then.
    blast->GetComponent<ExplosionScript>()->targetId = 42;
    blast->GetComponent<ExplosionScript>()->damage = 60.0f;
    w.Frames(2);
    // Once, not once per hit box: 60 off the health (the shields go down by it too).
    EXPECT_FLOAT_EQ(b->health()->health, 40.0f);
    blast = Loader::LoadTemplate(w.world, "Soldiers/SoldierExplosion_Prefab");
    blast->transform().SetPosition({0, 0.5f, 0});
    // The damage stays at the prefab's own value, which is enough for the 40 health left. The kill
    // must carry the 42 given here.
    blast->GetComponent<ExplosionScript>()->targetId = 42;
    w.Frames(2);
    ASSERT_EQ(w.link.kills.size(), 1u);
    EXPECT_EQ(w.link.kills[0].shooter, 42);
}

}  // namespace
}  // namespace rv::test
