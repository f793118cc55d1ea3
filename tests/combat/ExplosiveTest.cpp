/*
 * Drives a throwable weapon through its trigger updates and through a direct aimed throw. The
 * fixture puts a hero at the origin, creates the weapon by name, binds it to that hero and runs
 * one frame, so each test starts from a loaded entry. Results are read back from the weapon's own
 * data, from what Update returns and from the grenades currently out of their pool.
 */
#include "combat/CombatFixture.h"
#include "combat/Explosive.h"
#include "combat/ExplosiveManager.h"
#include "combat/Grenade.h"

namespace rv::test {
namespace {

class HeroThrowable : public ::testing::Test {
protected:
    HeroThrowable() {
        hero = w.world.CreateObject("Hero");
        hero->transform().SetPosition({0, 0, 0});
        explosive = ExplosiveManager::Create("Grenade");
        explosive->Initialize(hero);
        w.Frames(1);
    }
    int Grenades() const { return static_cast<int>(PoolManager::availablePools["Grenade"]->inUseObjects.size()); }
    // Members are destroyed in reverse order, so the weapon goes before the world that created its
    // hero.
    CombatWorld w;
    SceneObject* hero = nullptr;
    std::unique_ptr<Explosive> explosive;
};

TEST_F(HeroThrowable, ReadsItsEntryAndStartsALevelWithFiveWhenFewAreSaved) {
    EXPECT_EQ(explosive->explosiveData.type, "Grenade");
    EXPECT_FLOAT_EQ(explosive->explosiveData.sourceRof, 0.8f);
    EXPECT_EQ(explosive->explosiveData.ammo, 5) << "no saved count: below 6";
    EXPECT_EQ(explosive->explosiveData.sound, "GrenadeThrow");
}

TEST_F(HeroThrowable, APressAfterAReleaseThrowsAtOnceThenEveryRofUntilEmpty) {
    HitData none;
    EXPECT_FALSE(explosive->Update(false, none));
    EXPECT_TRUE(explosive->Update(true, none));
    EXPECT_EQ(Grenades(), 1);
    EXPECT_EQ(explosive->explosiveData.ammo, 4);
    // Starts at 1 for the throw made above. The loop must outlast four more waits of sourceRof
    // 0.8, 3.2 in all, while ammo falls from 4 to 0.
    int thrown = 1;
    for (int k = 0; k < 400; ++k) {
        if (explosive->Update(true, none)) ++thrown;
        w.Frames(1);
    }
    EXPECT_EQ(thrown, 5);
    EXPECT_EQ(explosive->explosiveData.ammo, 0);
    EXPECT_FALSE(explosive->Update(true, none)) << "nothing left to throw";
    // Releasing resets the countdown, so a refilled hero throws at once again.
    explosive->Update(false, none);
    EXPECT_FLOAT_EQ(explosive->explosiveData.rof, 0.0f);
}

TEST_F(HeroThrowable, UnlimitedAmmunitionNeverRunsOutAndNoneThrowsNothing) {
    explosive->explosiveData.unlimitedAmmo = true;
    // One unit left that is still 1 after a throw shows that the count isn't touched.
    explosive->explosiveData.ammo = 1;
    HitData none;
    explosive->Update(false, none);
    EXPECT_TRUE(explosive->Update(true, none));
    EXPECT_EQ(explosive->explosiveData.ammo, 1);
    auto nothing = ExplosiveManager::Create("");
    nothing->Initialize(hero);
    EXPECT_FALSE(nothing->Update(true, none));
    // The capture has to exist before Create, which logs the unknown name yet still returns an
    // object that can be initialized and updated.
    LogCapture log;
    auto unknown = ExplosiveManager::Create("Molotov");
    EXPECT_TRUE(log.Contains("No explosive class ExplosiveMolotov"));
    unknown->Initialize(hero);
    EXPECT_FALSE(unknown->Update(true, none));
}

TEST_F(HeroThrowable, TheGrenadeIsThrownFromTheHeroTowardTheAimedPoint) {
    w.Wall("Ground", {0, -0.5f, 0}, {200, 1, 200});
    HitData aim;
    aim.result = true;
    aim.position = {0, 0, 15};
    aim.distance = 15.0f;
    explosive->UseExplosive(aim);
    ASSERT_EQ(Grenades(), 1);
    SceneObject* g = PoolManager::availablePools["Grenade"]->inUseObjects.front().get();
    // With the hero at the origin this reads directly as the release offset: 1 up and 0.3 forward.
    // It is checked before a frame runs and moves the grenade.
    EXPECT_TRUE(Vector3::Approximately(g->transform().position(), {0, 1, 0.3f}));
    Ref<Grenade> grenade(g->GetComponent<Grenade>());  // stripped once back in its pool
    Vector3 landed;
    for (int k = 0; k < 300 && !(!grenade || grenade->exploded()); ++k) {
        // Sampled before the frame advances, so it keeps the last position ahead of the burst even
        // if that frame returns the grenade to its pool.
        landed = g->transform().position();
        w.Frames(1);
    }
    EXPECT_TRUE(!grenade || grenade->exploded());
    EXPECT_GT(landed.z, 8.0f) << "thrown well forward";
    EXPECT_LT(landed.z, 30.0f);
}

}  // namespace
}  // namespace rv::test
