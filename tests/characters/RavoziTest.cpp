// The hero's bullet time, damage paths, death, revival drop and sound-name rule.
#include "characters/CharacterAnimationEventCatcher.h"
#include "characters/CharacterMotor.h"
#include "characters/HeroFixture.h"
#include "platform/physics/Rigidbody.h"
#include "support/CharacterFakes.h"
#include "support/ScopedPart.h"

namespace rv::test {
namespace {

// Each test gets a new world and hero, because gtest builds a new fixture object per test, so a
// held button or slowed clock in one world does not carry over into the next.
class RavoziBulletTime : public ::testing::Test {
protected:
    void SetUp() override {
        hero = w.Hero();
        // A fatal assertion in SetUp makes gtest skip the test body, so the tests can use hero
        // without checking it again.
        ASSERT_NE(hero, nullptr);
        hero->AllowInput(true);
    }
    // The button stays down until Hold(false), and frames have to run before the hero sees the
    // change.
    void Hold(bool on) {
        if (on) w.in().SetButtonDown("HammerTime");
        else w.in().SetButtonUp("HammerTime");
    }
    HeroWorld w;
    Ravozi* hero = nullptr;
};

// The limit itself is excluded: 0.1 must not start bullet time and 0.11 must. Energy and limit are
// both floats, so 0.1f compares equal; against a double 0.1 it would count as larger.
TEST_F(RavoziBulletTime, EntersOnlyAboveATenthOfEnergy) {
    for (float energy : {0.1f, 0.11f}) {
        // The press reaches the controller first; the hero reads it on the frame after.
        hero->characterData.bulletTimeAsPercentage = 0.0f;
        Hold(true);
        w.Frames(2);
        ASSERT_FALSE(hero->isInBulletTime);
        // The press has already arrived while the energy was zero, so the single frame that
        // follows depends on the new energy alone.
        hero->characterData.bulletTimeAsPercentage = energy;
        w.Frames(1);
        EXPECT_EQ(hero->isInBulletTime, energy > 0.1f) << energy;
        // Releasing for two frames makes the second pass start with a new press from outside
        // bullet time.
        Hold(false);
        w.Frames(2);
        EXPECT_FALSE(hero->isInBulletTime);
    }
}

// The physics step shrinks with the time scale, 0.02 * 0.1 = 0.002, and both must return to normal
// at the end.
TEST_F(RavoziBulletTime, SlowsTheGameAndLastsFourRealSeconds) {
    Hold(true);
    w.Frames(2);
    ASSERT_TRUE(hero->isInBulletTime);
    EXPECT_FLOAT_EQ(w.world.time().timeScale(), 0.1f);
    EXPECT_FLOAT_EQ(w.world.time().fixedDeltaTime(), 0.002f);
    // The two runs bracket the end: still on after 3.8 s, off after 3.8 + 0.3 = 4.1 s. The two
    // frames run earlier add at most 0.04 s, which fits inside that margin.
    RunSeconds(w.world, 3.8, 0.02f);
    EXPECT_TRUE(hero->isInBulletTime);
    RunSeconds(w.world, 0.3, 0.02f);
    EXPECT_FALSE(hero->isInBulletTime);
    EXPECT_FLOAT_EQ(w.world.time().timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(w.world.time().fixedDeltaTime(), 0.02f);
}

TEST_F(RavoziBulletTime, EndsWhenTheHeroDies) {
    Hold(true);
    w.Frames(2);
    ASSERT_TRUE(hero->isInBulletTime);
    ProjectileData shot;
    shot.damage = 1000.0f;
    HitData hit;
    // No frame runs between this hit and the checks, so the clock has to be restored inside the
    // Damage call itself.
    EXPECT_TRUE(hero->Damage(shot, hit));
    EXPECT_FLOAT_EQ(w.world.time().timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(w.world.time().fixedDeltaTime(), 0.02f);
}

TEST_F(RavoziBulletTime, EndsWhenTheHeroEntersAVehicle) {
    SceneObject* car = w.Wall("Car_Prefab", {0, 1, 2.0f}, {1.5f, 1.5f, 1.5f}, GameLayers::Vehicles);
    FakeCharacterVehicles vehicles;
    vehicles.closest = car;
    vehicles.className = "Car";
    // A reference, so the check further down reads the count as it stands after the hero has got
    // in.
    const int& entered = vehicles.entered;
    // Declared after the fake and therefore destroyed before it, so the fake outlives its
    // installation.
    ScopedPart<CharacterVehicles> installed(CharacterLinks::vehicles, vehicles);
    // Identity faces the hero along +z, the axis on which the car is placed.
    hero->transform().SetRotation(Quaternion::identity());
    Hold(true);
    w.Frames(2);
    ASSERT_TRUE(hero->isInBulletTime);
    w.in().SetButtonDown("Use");
    w.Frames(2);
    EXPECT_EQ(entered, 1);
    EXPECT_TRUE(hero->vehicleData.isInVehicle);
    EXPECT_FALSE(hero->isInBulletTime);
    EXPECT_FLOAT_EQ(w.world.time().timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(w.world.time().fixedDeltaTime(), 0.02f);
    w.Frames(2);  // held button, but in a vehicle: no bullet time
    EXPECT_FALSE(hero->isInBulletTime);
}

TEST_F(RavoziBulletTime, TimeFreezeKeepsItGoing) {
    hero->AddGadget(GadgetManager::GADGETS::TimeFreeze);
    Hold(true);
    // Twice the four seconds that bullet time lasts without the gadget.
    RunSeconds(w.world, 8.0, 0.02f);
    EXPECT_TRUE(hero->isInBulletTime);
}

// 500 damage against 100 health would be fatal, so the false result and the untouched health show
// that the hit was ignored.
TEST(RavoziDamage, GodModeTakesNoHealth) {
    HeroWorld w;
    GameData::godMode = true;
    Ravozi* hero = w.Hero();
    ASSERT_NE(hero, nullptr);
    ProjectileData shot;
    shot.damage = 500.0f;
    HitData hit;
    EXPECT_FALSE(hero->Damage(shot, hit));
    EXPECT_FLOAT_EQ(hero->characterData.health, 100.0f);
}

TEST(RavoziDamage, AFatalHitWithoutAnOfferKillsAndFailsTheMission) {
    HeroWorld w;
    Ravozi* hero = w.Hero();
    ASSERT_NE(hero, nullptr);
    // The object outlives the hero component, so the checks after the next frame go through it and
    // not through hero.
    SceneObject* body = hero->gameObject();
    ProjectileData shot;
    shot.damage = 30.0f;
    HitData hit;
    EXPECT_FALSE(hero->Damage(shot, hit));
    EXPECT_FLOAT_EQ(hero->characterData.healthAsPercentage, 0.7f);
    // 70 health is left after the first hit, so 80 is fatal.
    shot.damage = 80.0f;
    EXPECT_TRUE(hero->Damage(shot, hit));
    EXPECT_EQ(w.missionsFailed, 1);
    EXPECT_FALSE(hero->Damage(shot, hit)) << "a dead hero takes no more hits";
    w.Frames(1);
    EXPECT_FALSE(Scripts::hammer) << "the hero component is gone";
    EXPECT_NE(body->GetComponent<CharacterAnimationEventCatcher>(), nullptr);
    EXPECT_NE(body->GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(body->GetComponent<CharacterMotor>(), nullptr);
    EXPECT_EQ(w.missionsFailed, 1);
}

// Uses the Damage(float) entry, where the test above goes through ProjectileData.
TEST(RavoziDamage, BattleKillTellsTheBattleNotTheMission) {
    HeroWorld w;
    Ravozi* hero = w.Hero();
    ASSERT_NE(hero, nullptr);
    CharacterManager::battleModeActive = [] { return true; };
    hero->Damage(1000.0f);
    EXPECT_EQ(w.battleDeaths, 1);
    EXPECT_EQ(w.missionsFailed, 0);
}

struct OfferCase {
    const char* name;
    bool storyHud;
    bool amountEntry;  // Damage(float) from battle soldiers, else Damage(ProjectileData)
};

// The four cases cross the two HUDs with the two damage entries, so both entries must lead to the
// same offer.
class RavoziRevivalOffer : public ::testing::TestWithParam<OfferCase> {};

TEST_P(RavoziRevivalOffer, GoesToTheHudThatIsThereAndRevives) {
    const OfferCase& c = GetParam();
    HeroWorld w;
    Ravozi* hero = w.Hero();
    ASSERT_NE(hero, nullptr);
    FakeCharacterScreens screens;
    screens.videoReady = true;
    screens.storyHud = c.storyHud;
    const std::vector<bool>& offers = screens.offers;
    // Bound before the offer exists; being a reference, it calls the callback that the fatal hit
    // leaves in the fake.
    const std::function<void()>& accept = screens.accept;
    ScopedPart<CharacterScreens> installed(CharacterLinks::screens, screens);
    if (c.amountEntry) {
        hero->Damage(1000.0f);
    } else {
        ProjectileData shot;
        shot.damage = 1000.0f;
        HitData hit;
        EXPECT_TRUE(hero->Damage(shot, hit));
    }
    ASSERT_EQ(offers.size(), 1u);
    // The recorded flag is the reverse of storyHud: false for the story HUD, true for the battle
    // one.
    EXPECT_EQ(offers[0], !c.storyHud);
    EXPECT_TRUE(hero->characterData.playerDead);
    EXPECT_FALSE(hero->characterMotor->canControl);
    EXPECT_EQ(w.missionsFailed, 0);
    // Accepting revives at once: no frame runs before the checks below.
    accept();
    EXPECT_FALSE(hero->characterData.playerDead);
    EXPECT_FLOAT_EQ(hero->characterData.health, hero->characterData.maxHealth);
    EXPECT_TRUE(hero->characterMotor->canControl);
    EXPECT_TRUE(hero->sanObj) << "falls back in under the parachute";
}

INSTANTIATE_TEST_SUITE_P(Paths, RavoziRevivalOffer,
                         ::testing::Values(OfferCase{"StoryShot", true, false}, OfferCase{"BattleShot", false, false},
                                           OfferCase{"StoryAmount", true, true}, OfferCase{"BattleAmount", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RavoziRevival, DropsUnderARoofOrFromHighInTheOpen) {
    HeroWorld w;
    Ravozi* hero = w.Hero({10, 0, 10});
    ASSERT_NE(hero, nullptr);
    hero->Respawn();
    EXPECT_NEAR(hero->transform().position().y, 100.0f, 1e-3f);

    // The first respawn left the hero at 100, above where the roof goes, so he is put back on the
    // ground first. Under the roof he is expected 3 below its underside: 12 - 3 = 9.
    hero->transform().SetPosition({10, 0, 10});
    w.Wall("Roof", {10, 12.5f, 10}, {8, 1, 8});  // underside at y = 12
    hero->Respawn();
    EXPECT_NEAR(hero->transform().position().y, 9.0f, 1e-3f);
}

TEST(RavoziRevival, TheParachuteComesOffOnLanding) {
    HeroWorld w;
    Ravozi* hero = w.Hero({0, 0, 0});
    ASSERT_NE(hero, nullptr);
    hero->AllowInput(true);
    hero->Respawn();
    SceneObject* chute = hero->sanObj.get();
    ASSERT_NE(chute, nullptr);
    // Long enough for the drop from 100 to end: 8 s at 0.02 s a frame is 400 frames.
    RunSeconds(w.world, 8.0, 0.02f);
    EXPECT_TRUE(hero->characterMotor->IsGrounded());
    EXPECT_FALSE(hero->sanObj);
}

TEST(RavoziHeight, NeverAboveFourHundred) {
    HeroWorld w;
    Ravozi* hero = w.Hero({0, 450, 0});
    ASSERT_NE(hero, nullptr);
    hero->AllowInput(true);
    // One frame must bring him from 450 down to the limit; less-or-equal leaves room for falling
    // in that same frame.
    w.Frames(1);
    EXPECT_LE(hero->transform().position().y, 400.0f);
}

// The number after the underscore is an exclusive upper bound: _3 gives variant 1 or 2, not 3. A
// name without one comes back unchanged. The fixed seed keeps the draws repeatable.
TEST(RavoziSounds, EventNamesWithAVariantCount) {
    Random r(7);
    for (int i = 0; i < 50; ++i) {
        std::string s = Ravozi::SoundForEvent("HammerFootstep_3", r);
        EXPECT_TRUE(s == "HammerFootstep1" || s == "HammerFootstep2") << s;
    }
    EXPECT_EQ(Ravozi::SoundForEvent("HammerLand", r), "HammerLand");
}

TEST(RavoziAim, TheAimRayLooksPastTheHerosOwnBody) {
    HeroWorld w;
    Ravozi* hero = w.Hero({0, 0, 0});
    ASSERT_NE(hero, nullptr);
    hero->AllowInput(true);
    SceneObject* wall = w.Wall("Wall", {0, 1.5f, 0}, {1, 1, 1});
    // The wall is created where the hero stands and moved 10 ahead of him before a frame runs.
    // Physics is then synced by hand, so the aim ray meets the wall at its new place.
    wall->transform().SetPosition(hero->transform().position() + hero->transform().forward() * 10.0f + Vector3(0, 1.5f, 0));
    w.physics->SyncTransforms();
    w.Frames(1);
    ASSERT_TRUE(hero->hitData.result);
    EXPECT_EQ(hero->hitData.gameObject.get(), wall);
}

}  // namespace
}  // namespace rv::test
