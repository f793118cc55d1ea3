// Three real enemies brought down through the real projectile, damage and impact paths: pistol
// shots, a rifle burst and a grenade, as the hero's weapons hand them to the projectile manager.
#include "characters/Enemy.h"
#include "combat/CombatFixture.h"
#include "combat/Grenade.h"

namespace rv::test {
namespace {

class CombatScene : public ::testing::Test {
protected:
    CombatScene() {
        w.Wall("Street", {0, -0.5f, 0}, {100, 1, 100});
        for (float x : {-5.0f, 0.0f, 5.0f}) {
            SpawnData at;
            at.position = {x, 0.0f, 18.0f};
            at.rotation = Quaternion::Euler(0, 180, 0);
            EXPECT_TRUE(CharacterManager::AddCharacter("EnemySoldier", CharacterManager::CONTROLLER::AI, at));
        }
        for (Transform* t : CharacterManager::characterHolder->transform().children())
            enemies.emplace_back(t->gameObject()->GetComponent<Enemy>());
        w.Frames(5);
    }
    // The aiming ray of the hero's camera at an enemy's chest.
    HitData Aim(Character* target) {
        if (!target) return HitData();
        Vector3 chest = target->transform().position() + Vector3(0, 1.3f, 0);
        RaycastHit hit;
        HitData h;
        w.physics->SyncTransforms();
        if (w.physics->Raycast(kMuzzle, (chest - kMuzzle).normalized(), hit, 200.0f, ProjectileManager::projectileLayerMask))
            h = ProjectileManager::RayCastHitToHitData(hit);
        return h;
    }
    // Dead, or already replaced by its corpse (the character goes once it has died).
    static bool Dead(const Ref<Enemy>& e) { return !e || e->characterData.playerDead; }
    // Fires until the target is dead or `shots` are spent, one shot per `framesBetween` frames.
    int FireAt(const char* projectile, const Ref<Enemy>& target, int shots, int framesBetween) {
        int fired = 0;
        for (; fired < shots && !Dead(target); ++fired) {
            HitData h = Aim(target.get());
            EXPECT_TRUE(h.result);
            EXPECT_EQ(h.gameObject.get(), target->gameObject());
            ProjectileManager::AddProjectile(projectile, kMuzzle, (h.position - kMuzzle).normalized(), h, h.gameObject.get(), true);
            w.Frames(framesBetween);
        }
        return fired;
    }
    static constexpr Vector3 kMuzzle{0.0f, 1.5f, 0.0f};
    CombatWorld w;
    std::vector<Ref<Enemy>> enemies;
};

TEST_F(CombatScene, PistolRifleAndGrenadeEachKillAnEnemy) {
    ASSERT_EQ(enemies.size(), 3u);
    for (const Ref<Enemy>& e : enemies) ASSERT_TRUE(e);
    Ref<SceneObject> first(enemies[0]->gameObject());

    // Pistol: 25 damage a shot against 40 health.
    EXPECT_EQ(FireAt("DesertEagle", enemies[0], 5, 12), 2);
    EXPECT_TRUE(Dead(enemies[0]));
    EXPECT_GT(ImpactManager::impactCounter, 0) << "blood where the bullets struck";

    // Rifle: 16 a shot, fired as a quick burst.
    EXPECT_EQ(FireAt("AK47", enemies[1], 6, 6), 3);
    EXPECT_TRUE(Dead(enemies[1]));

    // Grenade: thrown at the third enemy's feet; its burst does the rest.
    HitData h = Aim(enemies[2].get());
    SceneObject* thrown = ProjectileManager::AddProjectile("Grenade", {0, 1, 0.3f}, {0, 0, 1}, h, h.gameObject.get(), false);
    ASSERT_NE(thrown, nullptr);
    Ref<Grenade> grenade(thrown->GetComponent<Grenade>());  // stripped once back in its pool
    for (int k = 0; k < 300 && !(!grenade || grenade->exploded()); ++k) w.Frames(1);
    EXPECT_TRUE(!grenade || grenade->exploded());
    w.Frames(30);
    EXPECT_GE(ExplosionManager::explosionCounter, 1);
    EXPECT_TRUE(Dead(enemies[2])) << "the grenade killed the third";
    RunSeconds(w.world, 3.0, CombatWorld::kStep);
    EXPECT_FALSE(first) << "the dead are removed";
}

}  // namespace
}  // namespace rv::test
