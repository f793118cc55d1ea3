// A headless arena: the hero, driven by scripted input, walks, jumps, switches weapons, throws a
// grenade, enters bullet time and shoots down a squad that closes in and fires back; a second
// squad then kills him and the mission is failed.
#include "characters/CharacterEnemyInput.h"
#include "characters/CharacterMotor.h"
#include "characters/HeroFixture.h"
#include "combat/Explosive.h"
#include "combat/Weapon.h"
#include "platform/input/InputScript.h"

namespace rv::test {
namespace {

int AliveEnemies() {
    int n = 0;
    for (Transform* t : CharacterManager::characterHolder->transform().children())
        if (auto* e = t->gameObject()->GetComponent<Enemy>(); e && !e->characterData.playerDead) ++n;
    return n;
}

TEST(E2EHeroArena, TheHeroFightsASquadAndFallsToTheNext) {
    HeroWorld w;
    Ravozi* hero = w.Hero({0, 0, 0});
    ASSERT_NE(hero, nullptr);
    hero->transform().SetRotation(Quaternion::identity());  // looking down +z, at the squad
    hero->AddWeapon(WeaponManager::WEAPONS::AK47);          // the mission's starting rifle
    hero->AllowInput(true);
    w.input->SetScript(InputScript::Parse(
        "0.0 axis Vertical = 1\n"
        "0.5 axis Vertical = 0\n"
        "0.7 tap Jump\n"
        "1.6 tap PreviousPrimaryWeapon\n"
        "1.8 tap NextPrimaryWeapon\n"
        "2.0 press Fire2\n"
        "2.1 release Fire2\n"
        "2.4 press HammerTime\n"
        "2.9 release HammerTime\n"
        "4.5 press Fire1\n"
        "14.0 release Fire1\n",
        "arena.txt"));

    auto until = [&w](double t) {
        while (w.world.time().realtimeSinceStartup() < t - 1e-9) RunFrames(w.world, 1, 1.0f / 60.0f);
    };
    until(0.6);
    EXPECT_GT(hero->transform().position().z, 1.5f) << "walked forward";

    float top = 0.0f;
    while (w.world.time().realtimeSinceStartup() < 1.5) {
        RunFrames(w.world, 1, 1.0f / 60.0f);
        top = std::max(top, hero->transform().position().y);
    }
    EXPECT_GT(top, 1.0f) << "jumped";
    EXPECT_TRUE(hero->characterMotor->IsGrounded());

    until(1.7);
    EXPECT_EQ(hero->weapon()->type, "DesertEagle");
    until(1.9);
    EXPECT_EQ(hero->weapon()->type, "AK47");

    int grenades = hero->explosive->explosiveData.ammo;
    until(2.3);
    EXPECT_EQ(hero->explosive->explosiveData.ammo, grenades - 1) << "threw a grenade";

    until(2.6);
    EXPECT_TRUE(hero->isInBulletTime);
    EXPECT_FLOAT_EQ(w.world.time().timeScale(), 0.1f);
    until(3.0);
    EXPECT_FALSE(hero->isInBulletTime);
    EXPECT_FLOAT_EQ(w.world.time().timeScale(), 1.0f);

    // The squad arrives in a file in front of him; he lets them open fire before he does.
    Vector3 p = hero->transform().position();
    std::vector<Enemy*> squad;
    for (int i = 0; i < 3; ++i) squad.push_back(w.Spawn<Enemy>("EnemySoldier", p + Vector3(0.2f * (i - 1), 0, 16.0f + 3.0f * i)));
    for (Enemy* e : squad) ASSERT_NE(e, nullptr);
    float healthBefore = hero->characterData.health;
    RunSeconds(w.world, 11.0, 1.0f / 60.0f);
    EXPECT_EQ(AliveEnemies(), 0) << "the squad is down";
    EXPECT_EQ(w.targets.size(), 3u);
    EXPECT_LT(hero->characterData.health, healthBefore) << "they shot back";
    EXPECT_FALSE(hero->characterData.playerDead);

    // A second squad comes from behind; he does not turn.
    p = hero->transform().position();
    for (int i = 0; i < 4; ++i) ASSERT_NE(w.Spawn<Enemy>("EnemySoldier", p + Vector3(2.0f * (i - 1.5f), 0, -25.0f)), nullptr);
    RunSeconds(w.world, 60.0, 1.0f / 60.0f);
    EXPECT_EQ(w.missionsFailed, 1) << "killed by them";
    EXPECT_FALSE(Scripts::hammer);
}

}  // namespace
}  // namespace rv::test
