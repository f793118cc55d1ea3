// The wave spawner: waves start after their delays, each death counts once, and a spawner without
// spawn points says so instead of spawning.
#include <gtest/gtest.h>

#include "soldiers/SoldierFixture.h"
#include "soldiers/SpawnerScript.h"

namespace rv::test {
namespace {

SpawnerScript* Spawner(SoldierWorld& w, std::vector<Vector3> points) {
    w.world.SuspendLifecycle();
    SceneObject* o = w.world.CreateObject("Waves");
    auto* s = o->AddComponent<SpawnerScript>();
    s->waves = {"Soldiers/Soldier_Prefab, Soldiers/SoldierZombie_Prefab", "Soldiers/SoldierZombie_Prefab"};
    s->spawnPoints = std::move(points);
    w.world.ResumeLifecycle(o);
    return s;
}

std::vector<BaseScript*> Soldiers(SoldierWorld& w) { return w.world.FindObjectsOfType<BaseScript>(); }

TEST(Waves, EachWaveFollowsTheDeathsOfTheLast) {
    SoldierWorld w;
    w.BuildNav();
    w.link.inGame = false;
    SpawnerScript* s = Spawner(w, {{-5, 0, 0}, {5, 0, 0}});
    w.Seconds(0.9f);
    EXPECT_TRUE(Soldiers(w).empty()) << "the first wave waits a second";
    w.Seconds(0.3f);
    ASSERT_EQ(Soldiers(w).size(), 2u);
    EXPECT_EQ(s->enemiesLeft, 2);
    for (BaseScript* b : Soldiers(w)) {
        b->health()->Damage(1000.0f, 9, 0, false);
        b->health()->Damage(1000.0f, 9, 0, false);  // a second hit on the body changes nothing
    }
    EXPECT_EQ(s->enemiesLeft, 0);
    EXPECT_EQ(s->currentWave, 1);
    w.Seconds(2.8f);
    EXPECT_EQ(s->currentWave, 1);
    w.Seconds(0.5f);
    int alive = 0;
    for (BaseScript* b : Soldiers(w)) alive += b->dead() ? 0 : 1;
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(s->enemiesLeft, 1);
}

TEST(Waves, ASpawnerWithoutSpawnPointsSpawnsNothing) {
    SoldierWorld w;
    w.BuildNav();
    SpawnerScript* s = Spawner(w, {});
    w.Seconds(2.0f);
    EXPECT_TRUE(Soldiers(w).empty());
    EXPECT_FALSE(s->spawnerActive);
    EXPECT_EQ(s->enemiesLeft, 0);
}

}  // namespace
}  // namespace rv::test
