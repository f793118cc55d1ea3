// The enemy's distance rules (home, attack, the ledge tripling), its two death styles, and a
// kill reported once when several pellets of one shot land in the same frame.
#include "characters/CharacterAnimationEventCatcher.h"
#include "characters/CharacterDeath.h"
#include "characters/CharacterEnemyInput.h"
#include "characters/HeroFixture.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Rigidbody.h"

namespace rv::test {
namespace {

using S = CharacterEnemyInput::States;

// The enemy stands at the origin and the hero on the x axis, so heroX is the distance itself. The
// expected state and verAxis are those after a single Update.
struct DistanceCase {
    const char* name;
    S from;
    float heroX;
    S expected;
    float verAxis;
};

class EnemyDistances : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(EnemyDistances, StateFollowsTheHerosDistance) {
    const DistanceCase& c = GetParam();
    HeroWorld w;
    Ravozi* hero = w.Hero({c.heroX, 0, 0});
    Enemy* enemy = w.Spawn<Enemy>("EnemySoldier", {0, 0, 0});
    ASSERT_TRUE(hero && enemy);
    // Both are put back in place after spawning, because the boundary rows differ by only 0.1 and
    // a small shift during spawning would change their outcome.
    hero->transform().SetPosition({c.heroX, 0, 0});
    enemy->transform().SetPosition({0, 0, 0});
    auto* ai = enemy->gameObject()->GetComponent<CharacterEnemyInput>();
    ai->AIData = CharacterEnemyData();  // the defaults: home 50, attack 10
    // Setting the state by hand and calling Update once tests one transition alone, without the
    // spawn walk that a new enemy begins with.
    ai->state = c.from;
    ai->Update();
    EXPECT_EQ(static_cast<int>(ai->state), static_cast<int>(c.expected));
    EXPECT_FLOAT_EQ(ai->verAxis, c.verAxis);
}

// Both radii include their edge: 50.0 wakes an idle enemy while 50.1 does not, and 10.0 already
// attacks. An Update that changes the state leaves verAxis at 0. Only the row that stays in HOME
// walks, so movement starts one Update after the change.
INSTANTIATE_TEST_SUITE_P(Table, EnemyDistances,
                         ::testing::Values(DistanceCase{"IdleIgnoresFiftyPointOne", S::IDLE, 50.1f, S::IDLE, 0.0f},
                                           DistanceCase{"IdleReactsAtFifty", S::IDLE, 50.0f, S::HOME, 0.0f},
                                           DistanceCase{"HomeClosesIn", S::HOME, 20.0f, S::HOME, 1.0f},
                                           DistanceCase{"HomeAttacksAtTen", S::HOME, 10.0f, S::ATTACK, 0.0f},
                                           DistanceCase{"HomeGivesUpBeyondHome", S::HOME, 60.0f, S::IDLE, 0.0f},
                                           DistanceCase{"AttackFollowsBeyondTen", S::ATTACK, 10.5f, S::HOME, 0.0f},
                                           DistanceCase{"AttackGivesUpBeyondHome", S::ATTACK, 51.0f, S::IDLE, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EnemyLedge, ShootsFromThreeTimesAsFarInsteadOfWalkingOff) {
    HeroWorld w;
    // The fixture's floor is 400 units wide with its top at y = 0, so while it exists the enemy
    // would find ground ahead everywhere and the ledge rule would not start.
    w.world.DestroyImmediate(w.floor);
    w.Wall("Ledge", {0, -0.5f, 0}, {2, 1, 2});          // the enemy's roof, ends 1 unit ahead of it
    w.Wall("Street", {0, -10.5f, 0}, {200, 1, 200});    // far below
    Ravozi* hero = w.Hero({25, -10, 0});
    Enemy* enemy = w.Spawn<Enemy>("EnemySoldier", {0, 0, 0});
    ASSERT_TRUE(hero && enemy);
    hero->transform().SetPosition({25, -10, 0});
    enemy->transform().SetPosition({0, 0, 0});
    // The transforms were moved by hand, so the physics world must take over the new positions
    // before the enemy looks for ground.
    w.physics->SyncTransforms();
    auto* ai = enemy->gameObject()->GetComponent<CharacterEnemyInput>();
    ai->AIData = CharacterEnemyData();
    ai->state = S::HOME;
    ai->Update();  // faces the hero; no ground ahead
    EXPECT_EQ(ai->state, S::IDLE);
    EXPECT_FLOAT_EQ(ai->AIData.attackRadius, 30.0f);
    // The hero is 25 units away along the ground and 10 below, about 27 in all: outside the normal
    // attack radius of 10 but inside the tripled 30. The enemy therefore goes from IDLE to HOME to
    // ATTACK, one state per Update, and fires on the Update after that without stepping forward.
    ai->Update();
    EXPECT_EQ(ai->state, S::HOME);
    ai->Update();
    EXPECT_EQ(ai->state, S::ATTACK);
    ai->Update();
    EXPECT_TRUE(ai->primaryFire);
    EXPECT_FLOAT_EQ(ai->verAxis, 0.0f);
}

TEST(EnemyLedge, AShortenedWalkNeverEndsBehindTheEnemy) {
    // Stopping 0.5 short of an obstacle 0.2 away would give -0.3, a point behind the enemy, so the
    // distance is held at 0.
    Vector3 p = CharacterEnemyInput::ShortenedTarget({0, 0, 0}, {1, 0, 0}, 0.2f);
    EXPECT_FLOAT_EQ(p.x, 0.0f);
    // The rising ray is flattened and brought back to unit length before use: (0, 0.6, 0.8)
    // becomes (0, 0, 1), and 3.0 - 0.5 gives z = 2.5. Without the second step the walk would come
    // out shorter.
    p = CharacterEnemyInput::ShortenedTarget({0, 0, 0}, Vector3(0, 0.6f, 0.8f), 3.0f);
    EXPECT_NEAR(p.z, 2.5f, 1e-4f);  // along the ray's ground direction, 0.5 short of the obstacle
    EXPECT_FLOAT_EQ(p.y, 0.0f);
}

// The product of strength and life decides the style of death, and body says whether a physical
// body is expected instead of a death animation.
struct DeathCase {
    const char* name;
    float strength;
    float life;
    bool body;
};

class EnemyDeathStyle : public ::testing::TestWithParam<DeathCase> {};

TEST_P(EnemyDeathStyle, StrengthTimesLifeOfOneMakesABody) {
    const DeathCase& c = GetParam();
    HeroWorld w;
    w.Hero({30, 0, 0});
    Enemy* enemy = w.Spawn<Enemy>("EnemySoldier", {0, 0, 0});
    ASSERT_NE(enemy, nullptr);
    // The object is kept because death removes the Enemy component but leaves the object standing,
    // and the later checks must not go through the enemy pointer.
    SceneObject* object = enemy->gameObject();
    ProjectileData shot;
    shot.damage = 1000.0f;
    shot.strength = c.strength;
    shot.lifePercentage = c.life;
    shot.direction = {1, 0, 0};
    HitData hit;
    // The shot flies along +x and strikes on the -x side, so an enemy that turns towards the hit
    // point ends with its forward x close to -1.
    hit.position = {-3, 1, 0};
    EXPECT_EQ(CharacterDeath::IsStrongHit(shot), c.body);
    EXPECT_TRUE(enemy->Damage(shot, hit));
    w.Frames(1);
    EXPECT_NE(object->GetComponent<CharacterAnimationEventCatcher>(), nullptr);
    EXPECT_EQ(object->GetComponent<Enemy>(), nullptr);
    Animator* animator = object->GetComponent<Animator>();
    // The skeleton is found by its place as second child, so this check depends on the order of
    // children in the prefab.
    Transform* skeleton = object->transform().GetChild(1);
    if (c.body) {
        EXPECT_EQ(animator, nullptr);
        ASSERT_NE(skeleton->gameObject()->GetComponent<Rigidbody>(), nullptr);
        bool solid = false;
        for (Collider* col : skeleton->gameObject()->GetComponents<Collider>()) solid = solid || !col->isTrigger;
        EXPECT_TRUE(solid) << "the body must not fall through the ground";
        EXPECT_LT(object->transform().forward().x, -0.99f) << "faces the point it was hit at";
    } else {
        ASSERT_NE(animator, nullptr);
        bool any = false;
        // The death animation can be any of four, so the test accepts whichever flag was set.
        for (int i = 1; i <= 4; ++i) any = any || animator->GetBool("Death" + std::to_string(i));
        EXPECT_TRUE(any);
    }
    ASSERT_EQ(w.targets.size(), 1u);
    EXPECT_EQ(w.targets[0].first, "EnemySoldier");
    EXPECT_EQ(w.targets[0].second, 100);
}

// Products from the top: 0.99 stays an animation, exactly 1.0 makes a body, 2.0 * 0.4 = 0.8 does
// not in spite of the high strength, and 4.0 does.
INSTANTIATE_TEST_SUITE_P(Threshold, EnemyDeathStyle,
                         ::testing::Values(DeathCase{"JustBelow", 0.99f, 1.0f, false}, DeathCase{"Exactly", 1.0f, 1.0f, true},
                                           DeathCase{"SpentRocket", 2.0f, 0.4f, false}, DeathCase{"Rocket", 4.0f, 1.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Eight pellets carry 160 damage, while a 10-point hit leaves an enemy with 30 health, so it dies
// well before the last one. No frame runs inside the loop, so the later pellets still reach the
// same object and must not report the kill again.
TEST(EnemyKill, PelletsOfOneShotReportTheKillOnce) {
    HeroWorld w;
    w.Hero({30, 0, 0});
    Enemy* enemy = w.Spawn<Enemy>("EnemySoldier", {0, 0, 0});
    ASSERT_NE(enemy, nullptr);
    for (int pellet = 0; pellet < 8; ++pellet) {
        ProjectileData shot;
        shot.damage = 20.0f;
        shot.strength = 0.5f;
        HitData hit;
        hit.result = true;
        hit.gameObject = enemy->gameObject();
        hit.position = enemy->transform().position() + Vector3(0, 1, 0);
        ProjectileManager::ProjectileDamage(shot, hit, true);
    }
    w.Frames(2);
    EXPECT_EQ(w.targets.size(), 1u);
}

TEST(EnemyDamage, HitsBelowDeathPlayAHitAnimation) {
    HeroWorld w;
    Enemy* enemy = w.Spawn<Enemy>("EnemySoldier", {0, 0, 0});
    ASSERT_NE(enemy, nullptr);
    ProjectileData shot;
    shot.damage = 10.0f;
    HitData hit;
    // Damage returns true only for a hit that kills. A survivor sets exactly one of its four hit
    // flags, so two animations do not compete.
    EXPECT_FALSE(enemy->Damage(shot, hit));
    EXPECT_FLOAT_EQ(enemy->characterData.health, 30.0f);
    int set = 0;
    for (int i = 1; i <= 4; ++i) set += enemy->animator->GetBool("Hit" + std::to_string(i)) ? 1 : 0;
    EXPECT_EQ(set, 1);
}

}  // namespace
}  // namespace rv::test

namespace rv::test {
namespace {

TEST(EnemySpawn, WalksOutOfTheSpawnerToItsPostAndWaits) {
    HeroWorld w;
    w.Hero({0, 0, -200});  // far beyond any home radius
    SceneObject* spawner = w.world.CreateObject("Spawner");
    SpawnData s;
    s.gameObject = spawner;
    s.position = {0, 0, 8};
    ASSERT_TRUE(CharacterManager::AddCharacter("EnemySoldier", CharacterManager::CONTROLLER::AI, s));
    // New characters are appended to the holder, so the last child is the enemy just added and not
    // the hero added before it.
    Enemy* enemy = CharacterManager::characterHolder->transform().children().back()->gameObject()->GetComponent<Enemy>();
    ASSERT_NE(enemy, nullptr);
    EXPECT_NEAR(enemy->transform().position().z, 0.0f, 1e-3f) << "starts inside the spawner";
    auto* ai = enemy->gameObject()->GetComponent<CharacterEnemyInput>();
    EXPECT_EQ(ai->state, S::SPAWN);
    // Four seconds are enough for the 8-unit walk. The 0.8 tolerance below allows for the enemy
    // stopping near its post rather than exactly on it.
    RunSeconds(w.world, 4.0, 0.02f);
    EXPECT_EQ(ai->state, S::IDLE);
    EXPECT_NEAR(enemy->transform().position().z, 8.0f, 0.8f);
    EXPECT_FLOAT_EQ(ai->verAxis, 0.0f);
}

TEST(EnemySpawn, AWallOnTheWayShortensTheWalk) {
    HeroWorld w;
    w.Hero({0, 0, -200});
    // The wall has to stand before the enemy is added, because the walk's target is already fixed
    // when AddCharacter returns. No frame runs in this test.
    w.Wall("Wall", {0, 1.5f, 5}, {6, 3, 0.4f});
    SceneObject* spawner = w.world.CreateObject("Spawner");
    SpawnData s;
    s.gameObject = spawner;
    s.position = {0, 0, 10};
    ASSERT_TRUE(CharacterManager::AddCharacter("EnemySoldier", CharacterManager::CONTROLLER::AI, s));
    Enemy* enemy = CharacterManager::characterHolder->transform().children().back()->gameObject()->GetComponent<Enemy>();
    auto* ai = enemy->gameObject()->GetComponent<CharacterEnemyInput>();
    // The wall is 0.4 thick around z = 5, so its near face is at 4.8. Half a unit less gives 4.3
    // in place of the requested 10.
    EXPECT_NEAR(ai->targetLocation.z, 4.8f - 0.5f, 0.05f);
    EXPECT_GE(ai->targetLocation.z, 0.0f);
}

}  // namespace
}  // namespace rv::test
