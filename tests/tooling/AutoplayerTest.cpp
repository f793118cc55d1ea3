// The autoplayer in a small arena: the hero with the desktop input layer, enemies around him, and
// a mission target word. It may only press what a player presses; these tests watch the result.
#include "tooling/Autoplayer.h"

#include "camera/CameraManager.h"
#include "characters/CharacterMotor.h"
#include "characters/HeroFixture.h"
#include "combat/Destructible.h"
#include "combat/Explosive.h"
#include "combat/Weapon.h"
#include "core/HitData.h"
#include "core/ProjectileData.h"
#include "missions/MissionManager.h"
#include "missions/SpawnerFixture.h"
#include "platform/core/Random.h"
#include "platform/math/Mathf.h"
#include "platform/scene/Ref.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/TempFolder.h"
#include "core/ArchiveData.h"

namespace rv::test {
namespace {

int AliveEnemies() {
    int n = 0;
    for (Transform* t : CharacterManager::characterHolder->transform().children())
        if (auto* e = t->gameObject()->GetComponent<Enemy>(); e && !e->characterData.playerDead) ++n;
    return n;
}

// Held by handle: a man shot down loses his character component at once and his body goes later.
bool Standing(const Ref<SceneObject>& aMan) {
    const Enemy* e = aMan.alive() ? aMan->GetComponent<Enemy>() : nullptr;
    return e && !e->characterData.playerDead;
}

class AutoplayerArena : public ::testing::Test {
protected:
    explicit AutoplayerArena(bool aFollowCamera = false) : followCamera_(aFollowCamera) {}
    void SetUp() override {
        MissionManager::missionData = MissionData{};
        MissionManager::missionData.target = "Enemy";
        if (followCamera_) {
            CameraManager::Initialize(w.world);
            ASSERT_NE(CameraManager::AddCamera(), nullptr);
        }
        hero = w.Hero({0, 0, 0});
        ASSERT_NE(hero, nullptr);
        hero->AllowInput(true);
        if (followCamera_) {
            CameraManager::UpdateSettings("Ravozi", hero->gameObject());
            CameraManager::AllowInput(true);
            RunFrames(w.world, 2, 1.0f / 60.0f);
            ASSERT_NE(hero->cameraScript.get(), nullptr);
        }
        player = w.world.CreateObject("Level")->AddComponent<Autoplayer>();
    }
    void TearDown() override { MissionManager::missionData = MissionData{}; }

    HeroWorld w;
    Ravozi* hero = nullptr;
    Autoplayer* player = nullptr;

private:
    bool followCamera_;
};

TEST(Autoplayer, MissionTargetWordsCountTheirGroupOrExactlyTheirType) {
    struct Case {
        const char* type;
        const char* target;
        bool counts;
    } cases[] = {
        {"EnemySoldier", "Enemy", true},  {"EnemyKatie", "Enemy", true},       {"EnemyBigBoss", "Enemy", false},
        {"RedBarrel", "RedBarrel", true}, {"RedBarrel", "Enemy", false},       {"Tank", "Unit", true},
        {"TrafficTaxi", "Traffic", true}, {"EnemyKatie", "EnemyKatie", true},  {"EnemySoldier", "EnemyKatie", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Autoplayer::CountsFor(c.type, c.target), c.counts) << c.type << " for " << c.target;
}

// Enemies on every side, one nearer than the next: he turns to each with the mouse axis, walks up
// to the far ones and shoots them all.
TEST_F(AutoplayerArena, TurnsToEnemiesOnEverySideAndShootsThemDown) {
    const Vector3 spots[] = {{0, 0, 20}, {32, 0, -8}, {-40, 0, -24}, {-12, 0, 60}};
    for (const Vector3& at : spots) ASSERT_NE(w.Spawn<Enemy>("EnemySoldier", at), nullptr);
    double limit = 60.0;
    while (AliveEnemies() > 0 && w.world.time().realtimeSinceStartup() < limit) RunFrames(w.world, 1, 1.0f / 60.0f);
    EXPECT_EQ(AliveEnemies(), 0) << "after " << w.world.time().realtimeSinceStartup() << " s";
    EXPECT_EQ(w.targets.size(), 4u);
    EXPECT_FALSE(hero->characterData.playerDead);
    EXPECT_GT(player->shotsHeld(), 0);
}

// A group standing together gets a grenade; the thrown count is the hero's own stock going down.
TEST_F(AutoplayerArena, ThrowsAGrenadeIntoAGroup) {
    for (int i = 0; i < 4; ++i) ASSERT_NE(w.Spawn<Enemy>("EnemySoldier", {1.2f * (i - 1.5f), 0, 18.0f}), nullptr);
    int stock = hero->explosive->explosiveData.ammo;
    RunSeconds(w.world, 3.0, 1.0f / 60.0f);
    EXPECT_GE(player->grenadesThrown(), 1);
    EXPECT_LT(hero->explosive->explosiveData.ammo, stock);
}

// With a better gun in a higher slot he switches up to it.
TEST_F(AutoplayerArena, SwitchesUpToABetterWeapon) {
    hero->AddWeapon(WeaponManager::WEAPONS::AK47);
    hero->PreviousWeapon();
    ASSERT_EQ(hero->weapon()->type, "DesertEagle");
    ASSERT_NE(w.Spawn<Enemy>("EnemySoldier", {0, 0, 30}), nullptr);
    RunSeconds(w.world, 1.0, 1.0f / 60.0f);
    EXPECT_EQ(hero->weapon()->type, "AK47");
    EXPECT_EQ(player->weaponSwitches(), 1);
}

// A wall across the way with the target behind it and no mesh: he walks into it, notices he is
// not getting anywhere, and jumps and sidesteps.
TEST_F(AutoplayerArena, NoticesWhenStuckAndJumps) {
    w.Wall("Wall", {0, 1.5f, 4}, {30, 3, 1});
    Enemy* e = w.Spawn<Enemy>("EnemySoldier", {0, 0, 60});
    ASSERT_NE(e, nullptr);
    e->AllowInput(false);  // stands behind the wall
    RunSeconds(w.world, 4.0, 1.0f / 60.0f);
    EXPECT_GE(player->stuckEvents(), 1);
    EXPECT_GE(player->jumps(), 1);
}

// Badly hurt with a kit in stock he presses the kit key, once; with none he does not try.
TEST_F(AutoplayerArena, UsesAMedicalKitWhenBadlyHurtAndHasOne) {
    TempFolder folder{"autoplayer-kit"};
    PreferenceStore store{folder.File("prefs.sqlite")};
    Random random{3};
    ArchiveData::Bind(store, random);
    ArchiveData::GetInstance().SetHealthNum(0);
    hero->characterData.health = 0.2f * hero->characterData.maxHealth;
    hero->characterData.healthAsPercentage = 0.2f;
    RunSeconds(w.world, 0.5, 1.0f / 60.0f);
    EXPECT_EQ(player->kitsUsed(), 0);
    ArchiveData::GetInstance().SetHealthNum(1);
    RunSeconds(w.world, 0.5, 1.0f / 60.0f);
    EXPECT_EQ(player->kitsUsed(), 1);
    ArchiveData::Unbind();
}

// Walking up to a far target, he turns on a gunman who comes up close instead of letting him shoot
// at his back.
TEST_F(AutoplayerArena, TurnsFromAFarTargetToAGunmanCloseBy) {
    Enemy* far = w.Spawn<Enemy>("EnemySoldier", {0, 0, 50});
    ASSERT_NE(far, nullptr);
    far->AllowInput(false);
    RunSeconds(w.world, 1.0, 1.0f / 60.0f);
    ASSERT_EQ(player->target(), far->gameObject());
    Enemy* near = w.Spawn<Enemy>("EnemySoldier", {8, 0, 10});
    ASSERT_NE(near, nullptr);
    near->AllowInput(false);
    // Held by handle: once he has turned on the gunman he may shoot him down and the gunman is gone.
    const Ref<SceneObject> gunman(near->gameObject());
    SceneObject* const farObject = far->gameObject();
    for (int frame = 0; frame < 60 && player->target() == farObject; ++frame)
        RunSeconds(w.world, 1.0 / 60.0, 1.0f / 60.0f);
    ASSERT_TRUE(gunman.alive());
    EXPECT_EQ(player->target(), gunman.get());
}

// Before the mission opens the hero's input the autoplayer keeps its hands off.
TEST_F(AutoplayerArena, PausedOrWithoutInputHeTouchesNothing) {
    ASSERT_NE(w.Spawn<Enemy>("EnemySoldier", {0, 0, 20}), nullptr);
    hero->AllowInput(false);
    RunSeconds(w.world, 1.0, 1.0f / 60.0f);
    EXPECT_EQ(player->shotsHeld(), 0);
    EXPECT_EQ(w.in().GetAxis("Vertical"), 0.0f);
    EXPECT_FALSE(w.in().GetButton("Fire1"));
}

// A boss is not walked up to: from close by he steps back to a spot at a distance that sees her,
// and shoots her from there.
TEST_F(AutoplayerArena, FightsABossFromADistance) {
    Boss* katie = w.Spawn<Boss>("EnemyKatie", {0, 0, 8});
    ASSERT_NE(katie, nullptr);
    katie->bossData.active = true;  // without a fight script she stands where she is
    katie->characterData.health = katie->characterData.maxHealth = 100000.0f;  // outlasts the test
    MissionManager::missionData.target = "EnemyKatie";
    const float full = katie->characterData.health;
    RunSeconds(w.world, 6.0, 1.0f / 60.0f);
    const float apart = Vector3::Distance(hero->transform().position(), katie->transform().position());
    EXPECT_GE(apart, player->bossDistance - 1.0f);
    EXPECT_LT(katie->characterData.health, full);
}

// One enemy up on a wide roof that nothing on the ground sees, another far off in the open: he
// tries the near one, gets no nearer and no sight of him, leaves him and shoots the other.
TEST_F(AutoplayerArena, GivesUpOnATargetHeCannotReachAndTakesTheNext) {
    w.Wall("Block", {0, 4, 20}, {30, 8, 30});
    Enemy* onTheRoof = w.Spawn<Enemy>("EnemySoldier", {0, 8.05f, 20});
    Enemy* inTheOpen = w.Spawn<Enemy>("EnemySoldier", {0, 0, -70});
    ASSERT_NE(onTheRoof, nullptr);
    ASSERT_NE(inTheOpen, nullptr);
    onTheRoof->AllowInput(false);
    inTheOpen->AllowInput(false);
    player->giveUpSeconds = 5.0f;
    RunSeconds(w.world, 1.0, 1.0f / 60.0f);
    ASSERT_EQ(player->target(), onTheRoof->gameObject());
    const Ref<SceneObject> open(inTheOpen->gameObject()), roof(onTheRoof->gameObject());
    for (int second = 0; second < 30 && Standing(open); ++second) RunSeconds(w.world, 1.0, 1.0f / 60.0f);
    EXPECT_GE(player->givenUp(), 1);
    EXPECT_FALSE(Standing(open));
    EXPECT_TRUE(Standing(roof));
}

// On his way to a target out of sight he shoots at an enemy in view that is too far off to be
// worth turning aside for.
TEST_F(AutoplayerArena, ShootsAtAnEnemyInViewOnTheWayToAHiddenTarget) {
    w.Wall("Wall", {0, 2, 40}, {20, 4, 1});
    SceneObject* barrel = w.Wall("Barrel", {0, 0.5f, 60}, {0.6f, 1, 0.6f}, GameLayers::Destructibles);
    barrel->AddComponent<Destructible>()->destructibleData.type = "RedBarrel";
    Enemy* aside = w.Spawn<Enemy>("EnemySoldier", {30, 0, 12});
    ASSERT_NE(aside, nullptr);
    aside->AllowInput(false);
    MissionManager::missionData.target = "RedBarrel";
    RunSeconds(w.world, 2.0, 1.0f / 60.0f);
    EXPECT_EQ(player->target(), barrel);
    EXPECT_GT(player->shotsOnTheWay(), 0);
    EXPECT_GT(hero->transform().position().z, 3.0f) << "he walked on meanwhile";
}

// Fetching cash with an enemy in view further off, he shoots on the way, unless that enemy is the
// mission's last target: bringing him down would end the mission and lose the cash.
TEST(AutoplayerLoot, HoldsFireOnTheLastTargetWhileFetchingCash) {
    struct Case {
        int32_t targetsLeft;
        bool shoots;
    } cases[] = {{3, true}, {1, false}};
    for (const Case& c : cases) {
        SpawnerWorld w;
        Ravozi* hero = w.Hero({0, 0, 0});
        ASSERT_NE(hero, nullptr);
        hero->AllowInput(true);
        MissionManager::missionData = MissionData{};
        MissionManager::missionData.target = "Enemy";
        MissionManager::missionData.targetsLeft = c.targetsLeft;
        ASSERT_NE(PickUpManager::AddPickUp("CashMedium", {0, 0, 14}), nullptr);
        Enemy* e = w.Spawn<Enemy>("EnemySoldier", {26, 0, 14});
        ASSERT_NE(e, nullptr);
        e->AllowInput(false);
        auto* player = w.world.CreateObject("Level")->AddComponent<Autoplayer>();
        RunSeconds(w.world, 2.5, 1.0f / 60.0f);
        EXPECT_EQ(w.notices.size(), 1u) << c.targetsLeft << " left: the cash was fetched";
        EXPECT_EQ(player->shotsOnTheWay() > 0, c.shoots) << c.targetsLeft << " left";
        MissionManager::missionData = MissionData{};
    }
}

// With the follow camera the hero turns at the camera's rate: a target right behind him is in his
// sights within a fraction of a second and goes down.
class AutoplayerWithCamera : public AutoplayerArena {
protected:
    AutoplayerWithCamera() : AutoplayerArena(true) {}
};

TEST_F(AutoplayerWithCamera, TurnsOntoATargetBehindHimQuicklyAndShootsHimDown) {
    Enemy* e = w.Spawn<Enemy>("EnemySoldier", {0, 0, -25});
    ASSERT_NE(e, nullptr);
    e->AllowInput(false);
    int frames = 0;
    while (player->shotsHeld() == 0 && frames < 120) RunFrames(w.world, 1, 1.0f / 60.0f), ++frames;
    EXPECT_LE(frames, 30) << "frames until the first shot";
    const Ref<SceneObject> enemy(e->gameObject());
    RunSeconds(w.world, 4.0, 1.0f / 60.0f);
    EXPECT_FALSE(Standing(enemy));
}

// Shot at, he keeps stepping from side to side, and still hits the man he is fighting.
TEST_F(AutoplayerWithCamera, StepsSidewaysUnderFireAndStillHits) {
    Enemy* e = w.Spawn<Enemy>("EnemySoldier", {0, 0, 20});
    ASSERT_NE(e, nullptr);
    e->AllowInput(false);
    e->characterData.health = e->characterData.maxHealth = 100000.0f;  // stands up to the whole test
    float sideways = 0.0f;
    for (int frame = 0; frame < 3 * 60; ++frame) {
        if (frame % 30 == 0) {
            // A stray hit from somewhere, as the HUD would show it.
            ProjectileData shot;
            shot.damage = 1.0f;
            shot.startPosition = e->transform().position();
            HitData hit;
            hero->Damage(shot, hit);
        }
        RunFrames(w.world, 1, 1.0f / 60.0f);
        sideways = std::max(sideways, std::fabs(hero->transform().position().x));
    }
    EXPECT_GE(player->dodges(), 2);
    EXPECT_GT(sideways, 0.5f);
    EXPECT_LT(e->characterData.health, 100000.0f - 100.0f) << "few of his shots hit while stepping";
}

}  // namespace
}  // namespace rv::test
