// Weapons: rate of fire, bursts, rapid fire, pellets against ammunition, spread bounds, aim
// directions, models in the hand and the shipped weapon content.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "camera/CameraScript.h"
#include "characters/CharacterInputController.h"
#include "combat/WeaponFixture.h"
#include "core/EntryError.h"
#include "core/GenericFunctionsScript.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "progress/ShopItemManager.h"
#include "platform/core/BuildPaths.h"

namespace rv::test {
namespace {

// gtest builds a new fixture, and so a new WeaponWorld, for each test. Inside one test the world
// is shared, so entries and guns made for one row of a table are still around in the next.
class WeaponTest : public ::testing::Test {
protected:
    WeaponWorld w;
};

// The expected times count from the frame in which the trigger is first pressed. A tapSeconds of
// 1e9 outlasts the run and so means a trigger held throughout.
struct RofCase {
    const char* name;
    const char* entry;  // a "Weapons" line for the test gun
    bool ai;
    bool rapidFire;
    double tapSeconds;   // trigger released after this long
    double seconds;      // frames run
    std::vector<double> expected;
};

// Frames of 1/80 s: every shot must land within one frame of its expected time.
TEST_F(WeaponTest, FireRateAndBurstTable) {
    // These keys are common to all rows; each row appends its own Rof and burst keys. With 500
    // rounds no row can run dry, so only the timing decides when a shot falls.
    const char* base = "#Prefab:DesertEagle, #Projectile:DefaultBullet, #Amount:1, #Accuracy:1.0, #Recoil:0.0, "
                       "#Shake:0.5, #Ammo:500, #UnlimitedAmmo:false, #MuzzleFlash:Pistol, #Shell:Pistol, #Sound:Default";
    // Rapid fire divides the wait by four: 0.5 becomes 0.125. In the burst of three the shots fall
    // at 0, 0.05 and 0.1, and the rest of 1 s counts from the last of them, so the next burst
    // opens at 1.1 and not at 1.0. A tap of 0.0125 s lasts exactly one frame.
    const std::vector<RofCase> cases = {
        {"held rof 0.5 fires at the press then every 0.5 s", "#Rof:0.5", false, false, 1e9, 1.6, {0.0, 0.5, 1.0, 1.5}},
        {"rapid fire makes it every 0.125 s", "#Rof:0.5", false, true, 1e9, 0.45, {0.0, 0.125, 0.25, 0.375}},
        {"a tap fires one shot", "#Rof:0.5", false, false, 0.0125, 1.6, {0.0}},
        {"burst of three 0.05 s apart, then 1 s rest", "#Rof:1.0, #Burst:3, #BurstRof:0.05", false, false, 1e9, 1.3,
         {0.0, 0.05, 0.1, 1.1, 1.15, 1.2}},
        {"a tapped burst keeps going after the release", "#Rof:1.0, #Burst:3, #BurstRof:0.05", false, false, 0.0125, 1.3,
         {0.0, 0.05, 0.1}},
        {"burst without BurstRof uses Rof between its shots", "#Rof:0.25, #Burst:2", false, false, 1e9, 0.8, {0.0, 0.25, 0.5, 0.75}},
        {"an AI gun starts counting from Rof, not at once", "#Rof:0.5", true, false, 1e9, 1.1, {0.5, 1.0}},
        {"rapid fire does not speed up AI guns", "#Rof:0.5", true, true, 1e9, 1.1, {0.5, 1.0}},
    };
    // A frame of 0.0125 s divides the intervals in the table evenly: 0.05 s is 4 frames, 0.125 s
    // is 10 and 0.5 s is 40. The tolerance of 1.01 frames lets a shot slip by one frame through
    // rounding, but not by two.
    const float dt = 1.0f / 80.0f;
    for (const RofCase& c : cases) {
        SCOPED_TRACE(c.name);
        w.AddEntry("Weapons", std::string("TestGun [") + base + ", " + c.entry + "]");
        // The flag is static, so every row sets it, or the value of the row before would carry
        // over.
        WeaponManager::rapidFire = c.rapidFire;
        auto gun = w.Gun("EnemyWeapon", "TestGun", c.ai);
        std::vector<double> shots = w.Fire(*gun, c.seconds, dt, c.tapSeconds);
        // Must stop the test on a mismatch, because the loop below indexes both lists by the same
        // number.
        ASSERT_EQ(shots.size(), c.expected.size());
        for (size_t i = 0; i < shots.size(); ++i) EXPECT_NEAR(shots[i], c.expected[i], dt * 1.01) << "shot " << i;
    }
}

TEST_F(WeaponTest, PelletsAgainstAmmunition) {
    struct Case {
        const char* name;
        int ammo;
        bool unlimited;
        bool ownsUnlimitedItem;
        int pellets;
        int ammoAfter;
    };
    // The pellets are the smaller of Amount and the rounds left, yet a shot costs one round
    // whatever it fires: 3 rounds give 3 pellets and leave 2, and 20 rounds give 8 pellets and
    // leave 19.
    const std::vector<Case> cases = {
        {"shotgun with 3 rounds fires 3 pellets and spends 1", 3, false, false, 3, 2},
        {"full shotgun fires all 8 pellets for one round", 20, false, false, 8, 19},
        {"unlimited ammunition fires 8 and spends nothing", 3, true, false, 8, 3},
        {"the unlimited-ammunition shop item overrides the data", 3, false, true, 8, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameData::boughtShopItems.clear();
        if (c.ownsUnlimitedItem) GameData::boughtShopItems.push_back("ShopItem2");
        w.AddEntry("Weapons", std::string("TestShotgun [#Prefab:Remington, #Rof:0.9, #Projectile:DefaultBullet, #Amount:8, "
                                          "#Accuracy:0.8, #Recoil:0.0, #Shake:1.0, #Ammo:20, #UnlimitedAmmo:") +
                                  (c.unlimited ? "true" : "false") +
                                  ", #MuzzleFlash:Shotgun, #Shell:Shotgun, #Sound:RemingtonFire]");
        auto gun = w.Gun("EnemyWeapon", "TestShotgun");
        // Set after Initialize, which took the entry's 20 rounds, so the row's own count is the
        // one in force when the shot falls.
        gun->ammo = c.ammo;
        const int before = ProjectileManager::projectileCounter;
        // 0.0125 s at this step is a single frame, hence one shot. Fire counts pulls that fired,
        // while the projectile counter counts pellets, so the two numbers differ for a shotgun.
        std::vector<double> shots = w.Fire(*gun, 0.0125, 1.0f / 80.0f);
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_EQ(ProjectileManager::projectileCounter - before, c.pellets);
        EXPECT_EQ(gun->ammo, c.ammoAfter);
    }
}

TEST_F(WeaponTest, EmptyGunNeverFires) {
    auto gun = w.Gun("AK47");
    gun->ammo = 0;
    const int before = ProjectileManager::projectileCounter;
    EXPECT_TRUE(w.Fire(*gun, 1.0, 0.02f).empty());
    EXPECT_EQ(ProjectileManager::projectileCounter, before);
}

// A burst that empties the gun stops there; a refill does not fire the rest on its own.
TEST_F(WeaponTest, BurstCutShortByAnEmptyGunEnds) {
    // The trigger is down for one frame only, so the second shot comes from the running burst and
    // not from the trigger. The burst still has shots to go when the two rounds are spent, and the
    // empty gun must clear burstFire. If it stayed set, the refill below would let the rest of the
    // burst go off during the ten frames with the trigger released.
    auto gun = w.Gun("G36");
    gun->ammo = 2;
    EXPECT_EQ(w.Fire(*gun, 0.5, 0.02f, 0.02).size(), 2u);
    EXPECT_EQ(gun->ammo, 0);
    EXPECT_FALSE(gun->burstFire);
    gun->ResetWeapon(true);
    HitData aim = WeaponWorld::CloseAim();
    for (int i = 0; i < 10; ++i) {
        RunFrames(w.world, 1, 0.02f);
        EXPECT_FALSE(gun->Update(false, &aim));
    }
}

TEST_F(WeaponTest, NoAimRecordNoShot) {
    auto gun = w.Gun("AK47");
    RunFrames(w.world, 1, 0.02f);
    // One update with the trigger released goes first, as in WeaponWorld::Fire, so that the
    // missing aim record is what holds the shots back.
    gun->Update(false, nullptr);
    for (int i = 0; i < 10; ++i) {
        RunFrames(w.world, 1, 0.02f);
        EXPECT_FALSE(gun->Update(true, nullptr));
    }
}

TEST_F(WeaponTest, SpreadStaysWithinTheAccuracyCone) {
    struct Case {
        float accuracy;
        float maxDegrees;
    };
    // The cone is (1 - accuracy) * 35 degrees, so 0.9 gives 3.5. Accuracy of 1 or more gives no
    // spread at all, and low values are held at 0.01, which is why both 0.0 and -2.0 end at 0.99 *
    // 35 = 34.65 degrees.
    const std::vector<Case> cases = {{1.0f, 0.0f}, {1.5f, 0.0f}, {0.9f, 3.5f}, {0.0f, 0.99f * 35.0f}, {-2.0f, 0.99f * 35.0f}};
    const Vector3 aim = Vector3(0.2f, 0.1f, 1.0f).normalized();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accuracy);
        // The fixed seed makes the 4000 directions the same on each run, so the lower bound on the
        // widest one below cannot fail by chance.
        Random random(11);
        float widest = 0.0f;
        for (int i = 0; i < 4000; ++i) {
            Vector3 d = Weapon::PelletDirection(aim, c.accuracy, 35.0f, random);
            EXPECT_NEAR(d.magnitude(), 1.0f, 1e-4f);
            widest = std::max(widest, Vector3::Angle(aim, d));
        }
        EXPECT_LE(widest, c.maxDegrees + 0.05f);
        if (c.maxDegrees > 0.0f) {
            // Without this check a function that returned the aim unchanged would pass. The widest
            // pellet has to reach nine tenths of the cone, 3.15 of 3.5 degrees for instance.
            EXPECT_GT(widest, c.maxDegrees * 0.9f);
        }
    }
}

TEST_F(WeaponTest, ShotsAimAtTheHitPointFromTheMuzzle) {
    auto gun = w.Gun("SVD");
    ASSERT_TRUE(gun->muzzleFlashAvailable);
    HitData aim;
    aim.result = true;
    // The offset (3, 0, 4) has length 5, so the unit direction from the muzzle is exactly (0.6, 0,
    // 0.8). Aiming from any other point, such as the hand or the camera, would give different
    // numbers.
    aim.position = gun->bulletOrigin() + Vector3(3.0f, 0.0f, 4.0f);
    aim.distance = 0.01f;
    RunFrames(w.world, 1, 0.02f);
    gun->Update(false, &aim);
    RunFrames(w.world, 1, 0.02f);
    ASSERT_TRUE(gun->Update(true, &aim));
    EXPECT_TRUE(Vector3::Approximately(gun->direction, Vector3(0.6f, 0.0f, 0.8f), 1e-4f));
}

// Every gun's muzzle marker ends up in the owner's hand, with its flash and (where it has them)
// shells, and the shipped entries read without a fault.
TEST_F(WeaponTest, EveryShippedWeaponBuildsWithMuzzleAndEffects) {
    // An empty entry stands for a weapon class that finds its own data. The shipped entries whose
    // key starts with Enemy all go through EnemyWeapon, and a filled entry also makes the gun an
    // AI gun below.
    std::vector<std::pair<std::string, std::string>> guns;  // class, entry
    for (const char* name : WeaponManager::WeaponNames()) guns.emplace_back(name, "");
    for (const auto& [key, entry] : *Data::Shared->Get("Weapons").d())
        if (key.rfind("Enemy", 0) == 0) guns.emplace_back("EnemyWeapon", key);
    // Guards the loop: with an empty or shortened list the checks below would pass without having
    // looked at the guns.
    ASSERT_GE(guns.size(), 17u);
    const Dictionary& projectiles = *Data::Shared->Get("Projectiles").d();
    for (const auto& [cls, entry] : guns) {
        SCOPED_TRACE(cls + " " + entry);
        auto gun = w.Gun(cls, entry, !entry.empty());
        EXPECT_TRUE(gun->initialized);
        ASSERT_TRUE(gun->weaponModel);
        EXPECT_TRUE(gun->muzzleFlashAvailable);
        ASSERT_TRUE(gun->muzzleObject);
        EXPECT_FALSE(gun->muzzleFlashEmitters.empty());
        EXPECT_EQ(gun->shellAvailable, gun->shell != "None");
        if (gun->shellAvailable) {
            EXPECT_FALSE(gun->shellEmitters.empty());
        }
        EXPECT_TRUE(projectiles.ContainsKey(gun->projectile)) << gun->projectile;
        EXPECT_TRUE(gun->weaponModel->transform().IsChildOf(*gun->parent->transform().Find(Weapon::HandName("Tester"))));
        // The barrel points along the hand's -Y, the way an aiming arm points.
        Vector3 down = gun->parent->transform().FindDeep(Weapon::HandName("Tester"))->TransformDirection(Vector3::down());
        // A dot product above 0.9 allows the barrel to lean up to about 26 degrees from the hand's
        // -Y.
        EXPECT_GT(Vector3::Dot(gun->bulletDirection(), down), 0.9f);
    }
}

TEST_F(WeaponTest, WeaponSoundsExistInTheSoundList) {
    std::ifstream in(std::string(RAVOZI_SOURCE_DIR) + "/content/Audio/Sounds.txt");
    std::stringstream text;
    text << in.rdbuf();
    for (const auto& [key, entry] : *Data::Shared->Get("Weapons").d()) {
        const std::string sound = "Weapons/" + entry.d()->Get("Sound").s();
        // The spaces on both sides make the whole name match, so a longer name that merely begins
        // with this one does not count. If the list cannot be opened the text is empty and every
        // weapon is reported.
        EXPECT_NE(text.str().find(" " + sound + " "), std::string::npos) << key << ": " << sound;
    }
}

// The two names part here: type says how the gun is held and prefab which model is shown, so the
// Magnum's own model sits in the pistol's placement.
TEST_F(WeaponTest, MagnumIsHeldAsTheDesertEagle) {
    auto gun = w.Gun("Magnum");
    EXPECT_EQ(gun->type, "DesertEagle");
    EXPECT_EQ(gun->prefab, "Magnum");
    EXPECT_TRUE(gun->muzzleObject);
    // Held with the pistol placement of the default skin.
    EXPECT_TRUE(Vector3::Approximately(gun->weaponModel->transform().localPosition(), {-0.012f, 0.049f, -0.139f}, 1e-5f));
    EXPECT_NEAR(gun->weaponModel->transform().localScale().x, 1.5f, 1e-5f);
}

// The model has to hang under the WeaponContainer that Owner() makes inside the hand, not directly
// under the hand.
TEST_F(WeaponTest, EnemyGunHangsInTheWeaponContainer) {
    auto gun = w.Gun("EnemyWeapon", "EnemyAK47", true);
    EXPECT_EQ(gun->type, "Rifle");  // the animator bool named by AnimatorType
    Transform* container = gun->weaponModel->transform().parent();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->gameObject()->name(), "WeaponContainer");
    EXPECT_TRUE(Vector3::Approximately(gun->weaponModel->transform().localPosition(), {0.0f, 0.02f, 0.0f}));
    EXPECT_FALSE(gun->isFriend);
}

// A model without a muzzle marker still shoots from the gun, not from the world origin.
TEST_F(WeaponTest, ModelWithoutMuzzleShootsFromTheModel) {
    // ModelAvailable makes the gun look for a model already in the hand, named after the owner's
    // prefab plus Weapon, so TesterWeapon must exist before Initialize.
    w.AddEntry("Weapons", "BareGun [#Prefab:ModelAvailable, #Rof:0.1, #Projectile:DefaultBullet, #Amount:1, #Accuracy:1.0, "
                          "#Recoil:0.0, #Shake:0.0, #Ammo:10, #UnlimitedAmmo:false, #MuzzleFlash:Rifle, #Shell:Rifle, #Sound:Default]");
    SceneObject* owner = w.Owner();
    // Moved away from the origin so that the two cannot be confused: the model ends up at (10.3,
    // 1.2, 20.7), and a fallback to the world origin would show.
    owner->transform().SetPosition({10.0f, 0.0f, 20.0f});
    SceneObject* hand = owner->transform().FindDeep(Weapon::HandName("Tester"))->gameObject();
    SceneObject* model = w.world.CreateObject("TesterWeapon", hand);
    model->transform().SetLocalPosition({0.0f, 0.0f, 0.4f});
    auto enemy = WeaponManager::CreateWeapon("EnemyWeapon");
    enemy->Initialize(WeaponWorld::OwnerData("BareGun", true), owner, nullptr);
    EXPECT_TRUE(enemy->searchModel);
    EXPECT_EQ(enemy->weaponModel.get(), model);
    EXPECT_FALSE(enemy->muzzleFlashAvailable);
    // Flash and shells are both off although the entry names Rifle for each, because this bare
    // model offers no marker for them.
    EXPECT_FALSE(enemy->shellAvailable);
    EXPECT_TRUE(Vector3::Approximately(enemy->bulletOrigin(), model->transform().position()));
}

// An AI shot that aimed at nothing leaves along its controller's direction.
class FixedAimController : public CharacterInputController {
public:
    Vector3 GetBulletDirection(const Vector3&) override { return {1.0f, 0.0f, 0.0f}; }
};

TEST_F(WeaponTest, AIMissFollowsItsControllerNotTheCamera) {
    SceneObject* camera = w.world.CreateObject("Camera");
    // The camera looks along -Z and the controller answers +X, so the direction of a shot tells
    // which of the two it followed.
    camera->transform().SetForward({0.0f, 0.0f, -1.0f});
    CameraManager::activeCamera = camera;
    SceneObject* owner = w.Owner();
    auto* character = owner->AddComponent<Character>();
    character->controller = owner->AddComponent<FixedAimController>();
    auto gun = WeaponManager::CreateWeapon("EnemyWeapon");
    gun->Initialize(WeaponWorld::OwnerData("EnemyAK47", true), owner, nullptr);
    HitData miss;
    // An AI gun waits out its Rof before the first shot, so the loop gives it up to 40 frames, 0.8
    // s, and ends as soon as a projectile has been counted.
    for (int i = 0; i < 40 && ProjectileManager::projectileCounter == 0; ++i) {
        RunFrames(w.world, 1, 0.02f);
        gun->Update(true, &miss);
    }
    ASSERT_GT(ProjectileManager::projectileCounter, 0);
    EXPECT_TRUE(Vector3::Approximately(gun->direction, {1.0f, 0.0f, 0.0f}));

    // The hero's miss follows the camera.
    auto hero = w.Gun("AK47");
    RunFrames(w.world, 1, 0.02f);
    hero->Update(false, &miss);
    RunFrames(w.world, 1, 0.02f);
    ASSERT_TRUE(hero->Update(true, &miss));
    EXPECT_TRUE(Vector3::Approximately(hero->direction, {0.0f, 0.0f, -1.0f}));
}

// The hero's shot shakes the active camera; with the reversed camera it leaves along the
// muzzle's left, even at an aimed point. AI shots do neither.
TEST_F(WeaponTest, CameraShakeAndTheReversedCamera) {
    SceneObject* cameraObject = w.world.CreateObject("GameCamera");
    auto* script = cameraObject->AddComponent<CameraScript>();
    CameraManager::activeCamera = cameraObject;
    CameraManager::activeCameraScript = script;
    auto hero = w.Gun("AK47");
    auto enemy = w.Gun("EnemyWeapon", "EnemyAK47", true);
    // Starts from zero and tries the enemy first; after the hero's shot the intensity would no
    // longer show whether the enemy had touched it.
    script->cameraData.shakeIntensity = 0.0f;
    enemy->UpdateEffects();
    EXPECT_FLOAT_EQ(script->cameraData.shakeIntensity, 0.0f);
    hero->UpdateEffects();
    EXPECT_FLOAT_EQ(script->cameraData.shakeIntensity, hero->shake);

    // Fire uses an aim with a known hit point straight ahead, so a shot along the muzzle's left
    // shows that this camera setting wins over the aim.
    script->cameraData.settings = "HammerReverse";
    w.Fire(*hero, 0.02, 0.02f);
    EXPECT_TRUE(Vector3::Approximately(hero->direction, -hero->muzzleObject->transform().right(), 1e-4f));
}

TEST_F(WeaponTest, EffectsPlayOnEveryShot) {
    auto gun = w.Gun("AK47");
    ASSERT_FALSE(gun->muzzleFlashEmitters.empty());
    ASSERT_FALSE(gun->shellEmitters.empty());
    // One frame, so one shot: the flash is still playing and exactly one shell has been thrown
    // out.
    w.Fire(*gun, 0.02, 0.02f);
    EXPECT_TRUE(gun->muzzleFlashEmitters.front()->isPlaying());
    EXPECT_EQ(gun->shellEmitters.front()->particleCount(), 1);
}

// With false the full load is added to what is left, even beyond the usual count; with true the
// count is set back to the full load and the surplus is lost.
TEST_F(WeaponTest, ResetWeaponRefillsOrAdds) {
    auto gun = w.Gun("AK47");
    const int full = gun->ammo;
    gun->ammo = 7;
    gun->ResetWeapon(false);
    EXPECT_EQ(gun->ammo, 7 + full);
    gun->ResetWeapon(true);
    EXPECT_EQ(gun->ammo, full);
}

TEST_F(WeaponTest, ThrownAwayModelFallsAndIsRemoved) {
    auto gun = w.Gun("AK47");
    // This reference does not keep the model alive: it turns empty once the object is removed.
    // Destroy only detaches the model and gives it a body to fall with; it is still there after 1
    // s and gone by 3.1 s.
    Ref<SceneObject> model = gun->weaponModel;
    gun->Destroy();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->transform().parent(), nullptr);
    EXPECT_NE(model->GetComponent<Rigidbody>(), nullptr);
    const float startY = model->transform().position().y;
    RunSeconds(w.world, 1.0, 0.02f);
    ASSERT_TRUE(model);
    EXPECT_NE(model->transform().position().y, startY);
    RunSeconds(w.world, 2.1, 0.02f);
    EXPECT_FALSE(model);
}

TEST_F(WeaponTest, MissingEntryIsAnEntryError) {
    auto gun = WeaponManager::CreateWeapon("EnemyWeapon");
    // A class without its entry can be created, and the fault comes only from Initialize. An
    // unknown class name is no exception but a null pointer, which the caller has to test for.
    EXPECT_THROW(gun->Initialize(WeaponWorld::OwnerData("NoSuchGun", true), w.Owner(), nullptr), EntryError);
    EXPECT_EQ(WeaponManager::CreateWeapon("Slingshot"), nullptr);
}

TEST(WeaponManagerTest, AvailableWeaponsHoldOneOfThePistols) {
    struct Case {
        bool ownsMagnum;
        const char* dropped;
        const char* kept;
    };
    // Owning ShopItem12 swaps the pistols: the Magnum takes the DesertEagle's place, so the list
    // holds nine weapons in both cases.
    for (const Case& c : {Case{false, "Magnum", "DesertEagle"}, Case{true, "DesertEagle", "Magnum"}}) {
        GameData::boughtShopItems.clear();
        if (c.ownsMagnum) GameData::boughtShopItems.push_back("ShopItem12");
        // Switched on beforehand so that the check below proves Initialize clears it.
        WeaponManager::rapidFire = true;
        WeaponManager::Initialize();
        EXPECT_FALSE(WeaponManager::rapidFire);
        const auto& list = WeaponManager::availableWeapons;
        EXPECT_EQ(list.size(), 9u);
        EXPECT_EQ(std::count(list.begin(), list.end(), c.dropped), 0);
        EXPECT_EQ(std::count(list.begin(), list.end(), c.kept), 1);
        EXPECT_EQ(list.back(), "SSG3000");
    }
    EXPECT_EQ(WeaponManager::Name(WeaponManager::WEAPONS::Rpg), "Rpg");
    // This test has no fixture to tidy up after it, so it puts the static lists it changed back
    // itself.
    GameData::ResetToDefaults();
    WeaponManager::ResetToDefaults();
}

}  // namespace
}  // namespace rv::test
