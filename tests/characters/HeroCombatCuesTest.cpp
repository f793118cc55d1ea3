// What the HUD's combat cues read from the fight: the hits the hero takes, with where they came
// from; the hero's shots that land and kill; and the enemies holding their fire until the start.
#include "characters/HeroFixture.h"
#include "combat/ProjectileManager.h"

namespace rv::test {
namespace {

TEST(HeroCombatCues, EnemiesHoldFireUntilTheMissionStartsThenTheHitsSayWhereFromTheyCame) {
    HeroWorld w;
    Ravozi* hero = w.Hero({0, 0, 0});
    ASSERT_NE(hero, nullptr);
    hero->transform().SetRotation(Quaternion::identity());
    CharacterManager::AllowInputEnemies(false);  // the mission card is up
    Enemy* enemy = w.Spawn<Enemy>("EnemySoldier", {6, 0, 12});
    ASSERT_NE(enemy, nullptr);
    EXPECT_FALSE(enemy->allowInput);
    const float full = hero->characterData.health;
    RunSeconds(w.world, 4.0, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(hero->characterData.health, full) << "shot at before the start";
    EXPECT_EQ(hero->hurtCount(), 0u);

    CharacterManager::AllowInputEnemies(true);  // the start signal
    RunSeconds(w.world, 4.0, 1.0f / 60.0f);
    ASSERT_LT(hero->characterData.health, full);
    ASSERT_GT(hero->hurtCount(), 0u);
    ASSERT_FALSE(hero->recentHurts().empty());
    EXPECT_LE(hero->recentHurts().size(), Ravozi::kHurtKept);
    const HeroHurt& last = hero->recentHurts().back();
    EXPECT_EQ(last.number, hero->hurtCount());
    EXPECT_GT(last.damage, 0.0f);
    Vector3 off = last.from - enemy->transform().position();
    EXPECT_LT(Vector3(off.x, 0, off.z).magnitude(), 2.0f) << "the hit came from the shooter (his muzzle)";
}

TEST(HeroCombatCues, TheHerosShotsThatLandAndKillAreCounted) {
    HeroWorld w;
    Ravozi* hero = w.Hero({0, 0, 0});
    ASSERT_NE(hero, nullptr);
    hero->transform().SetRotation(Quaternion::identity());
    hero->AddWeapon(WeaponManager::WEAPONS::AK47);
    hero->AllowInput(true);
    CharacterManager::AllowInputEnemies(false);  // a target that stands still
    Enemy* spawned = w.Spawn<Enemy>("EnemySoldier", {0, 0, 8});
    ASSERT_NE(spawned, nullptr);
    Ref<Enemy> enemy(spawned);  // a fallen enemy is removed: read it through a handle
    const uint32_t landed = ProjectileManager::heroShotsLanded, kills = ProjectileManager::heroShotKills;
    w.in().SetButtonDown("Fire1");
    RunSeconds(w.world, 0.5, 1.0f / 60.0f);
    EXPECT_GT(ProjectileManager::heroShotsLanded, landed);
    RunSeconds(w.world, 6.0, 1.0f / 60.0f);
    EXPECT_TRUE(!enemy || enemy->characterData.playerDead) << "the enemy fell";
    EXPECT_EQ(ProjectileManager::heroShotKills, kills + 1) << "one kill, however many shots hit the body";
    const uint32_t afterDeath = ProjectileManager::heroShotsLanded;
    RunSeconds(w.world, 1.0, 1.0f / 60.0f);
    EXPECT_EQ(ProjectileManager::heroShotsLanded, afterDeath) << "shots into the corpse are no hits";
}

}  // namespace
}  // namespace rv::test
