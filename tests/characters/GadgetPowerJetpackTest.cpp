// Gadget re-activation, the time-scale table of the powers, the charged super jump, and the
// jetpack's thrust, its cap and its silence while the hero's input is off or he is dead.
#include "characters/CharacterMotor.h"
#include "characters/Gadget.h"
#include "characters/HeroFixture.h"
#include "characters/Jetpack.h"
#include "characters/PowerFastMo.h"
#include "characters/PowerSlowMo.h"
#include "characters/PowerSuperJump.h"
#include "support/CharacterFakes.h"
#include "support/ScopedPart.h"

namespace rv::test {
namespace {

// Switching the gadget off before the second pick-up is what makes the re-activation visible: the
// list must stay at one entry, and that same entry must come back active.
TEST(Gadgets, ASecondPickUpReactivatesTheFirst) {
    HeroWorld w;
    Ravozi* hero = w.Hero();
    ASSERT_NE(hero, nullptr);
    EXPECT_FALSE(GadgetManager::GadgetOwned("CashForKills"));
    hero->AddGadget(GadgetManager::GADGETS::CashForKills);
    ASSERT_EQ(hero->gadgets.size(), 1u);
    // 1234 is the attemptTime that HeroWorld puts on its fake mission, so the two values have to
    // change together.
    EXPECT_EQ(hero->gadgets[0]->activationTime, 1234);
    hero->gadgets[0]->SetGadgetActive(false);
    hero->AddGadget(GadgetManager::GADGETS::CashForKills);
    EXPECT_EQ(hero->gadgets.size(), 1u);
    EXPECT_TRUE(hero->gadgets[0]->gadgetActive);
    EXPECT_TRUE(GadgetManager::GadgetOwned("CashForKills"));
    // A gadget never picked up must still read as not owned, so the check goes by name and not by
    // whether the hero has any gadget.
    EXPECT_FALSE(GadgetManager::GadgetOwned("Pigeon"));
}

TEST(Gadgets, RapidFireAndMagnetSwitchTheirBonusOn) {
    HeroWorld w;
    Ravozi* hero = w.Hero();
    ASSERT_NE(hero, nullptr);
    FakeCharacterPickUps pickUps;
    // A reference, not a copy, so the check below sees what the pick-up writes later.
    const bool& magnet = pickUps.magnet;
    // Declared after pickUps, so it is destroyed first and the fake outlives its installation in
    // the link.
    ScopedPart<CharacterPickUps> installed(CharacterLinks::pickUps, pickUps);
    hero->AddGadget(GadgetManager::GADGETS::RapidFire);
    hero->AddGadget(GadgetManager::GADGETS::Magnet);
    EXPECT_TRUE(WeaponManager::rapidFire);
    EXPECT_TRUE(magnet);
    // Index 1 relies on the list keeping the order in which gadgets were added.
    EXPECT_EQ(hero->gadgets[1]->type, "Magnet");
}

// One row of the table: slow picks PowerSlowMo over PowerFastMo, start is the scale before the
// first update, and heldFrames counts the Update(true) calls made before expected is compared.
struct ScaleCase {
    const char* name;
    bool slow;
    float start;
    int heldFrames;
    float expected;
};

class PowerTimeScaleTable : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(PowerTimeScaleTable, HeldFramesGiveTheScale) {
    const ScaleCase& c = GetParam();
    World world;
    SceneObject* owner = world.CreateObject("Owner");
    std::unique_ptr<Power> p;
    if (c.slow) p = std::make_unique<PowerSlowMo>();
    else p = std::make_unique<PowerFastMo>();
    p->Initialize(owner);
    // Set after Initialize, so the row's start value is what the first update finds.
    world.time().SetTimeScale(c.start);
    for (int i = 0; i < c.heldFrames; ++i) p->Update(true);
    EXPECT_NEAR(world.time().timeScale(), c.expected, 1e-4f);
}

// A held frame moves the scale by 0.1. Forty frames would take 1.0 to 5.0 or to -3.0, so those
// rows can only pass through the limits 3.0 and 0.3. From 0.1 a single fast frame must give 1.0,
// not 0.2, while zero frames leave even a scale below the slow floor alone.
INSTANTIATE_TEST_SUITE_P(Table, PowerTimeScaleTable,
                         ::testing::Values(ScaleCase{"FastOneFrame", false, 1.0f, 1, 1.1f}, ScaleCase{"FastCapsAtThree", false, 1.0f, 40, 3.0f},
                                           ScaleCase{"SlowOneFrame", true, 1.0f, 1, 0.9f}, ScaleCase{"SlowFloorsAtPointThree", true, 1.0f, 40, 0.3f},
                                           ScaleCase{"NotHeldTouchesNothing", true, 0.1f, 0, 0.1f},
                                           ScaleCase{"FastLiftsBulletTimeOnlyWhileHeld", false, 0.1f, 1, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PowerTimeScale, ReleaseEasesBackToNormalAndThenLetsGo) {
    World world;
    SceneObject* owner = world.CreateObject("Owner");
    PowerSlowMo p;
    p.Initialize(owner);
    for (int i = 0; i < 20; ++i) p.Update(true);
    EXPECT_NEAR(world.time().timeScale(), 0.3f, 1e-4f);
    // More released frames than the way back needs, so the scale must settle at 1.0 without
    // overshooting.
    for (int i = 0; i < 40; ++i) p.Update(false);
    EXPECT_FLOAT_EQ(world.time().timeScale(), 1.0f);
    EXPECT_FALSE(p.engaged());
    // A power that has let go must not pull this foreign 0.1 back towards normal, though
    // Update(false) still runs every frame.
    world.time().SetTimeScale(0.1f);  // bullet time starts afterwards
    for (int i = 0; i < 10; ++i) p.Update(false);
    EXPECT_FLOAT_EQ(world.time().timeScale(), 0.1f);
}

// No world frames run here, so the motor never consumes inputJump and the test sees exactly what
// the power wrote. Thirty updates for a boost of 0.5 make about 0.0167 each.
TEST(PowerSuperJump, OneSecondAtThirtyFramesChargesHalfAUnitAndJumpsOnce) {
    HeroWorld w;
    Ravozi* hero = w.Hero();
    ASSERT_NE(hero, nullptr);
    PowerSuperJump p;
    p.Initialize(hero->gameObject());
    CharacterMotor* motor = hero->characterMotor.get();
    for (int i = 0; i < 30; ++i) p.Update(true);
    EXPECT_NEAR(p.jumpboost, 0.5f, 0.01f);
    EXPECT_FALSE(motor->inputJump);
    p.Update(false);
    EXPECT_TRUE(motor->inputJump);
    // The boost is read after the release, so Update(false) has to leave jumpboost in place.
    EXPECT_NEAR(motor->jumping.baseHeight, hero->characterData.jumpHeight + p.jumpboost, 1e-4f);
    // Cleared by hand in place of the motor, so a second released update that jumped again would
    // show.
    motor->inputJump = false;
    p.Update(false);
    EXPECT_FALSE(motor->inputJump) << "one jump per release";
}

class JetpackTest : public ::testing::Test {
protected:
    // A fatal assertion here keeps the test body from running, so the tests can use hero and
    // jetpack without checking them again.
    void SetUp() override {
        hero = w.Hero();
        ASSERT_NE(hero, nullptr);
        jetpack = Jetpack::GrantTo(*hero);
        ASSERT_NE(jetpack, nullptr);
    }
    HeroWorld w;
    Ravozi* hero = nullptr;
    Jetpack* jetpack = nullptr;
};

TEST_F(JetpackTest, ASecondGrantReusesTheFirst) {
    EXPECT_EQ(Jetpack::GrantTo(*hero), jetpack);
    EXPECT_EQ(hero->gameObject()->GetComponents<Jetpack>().size(), 1u);
    EXPECT_TRUE(jetpack->jetpack) << "the model hangs on the hero";
}

// The tanks stand upright on the hero's back, not across his hips.
TEST_F(JetpackTest, TheTanksStandUprightOnTheHerosBack) {
    SceneObject* model = jetpack->jetpack.get();
    ASSERT_NE(model, nullptr);
    const Transform& body = hero->transform();
    for (const char* name : {"Tank L", "Tank R"}) {
        Transform* tank = model->transform().Find(name);
        ASSERT_NE(tank, nullptr) << name;
        EXPECT_GT(Vector3::Dot(tank->up(), body.up()), 0.99f) << name << " lies down";
        // In the hero's own space negative z is behind him and x is the distance from his midline.
        const Vector3 local = body.InverseTransformPoint(tank->position());
        EXPECT_LT(local.z, -0.15f) << name << " is not on the back";
        EXPECT_NEAR(local.x, 0.0f, 0.15f) << name;
    }
}

// FixedUpdate is called directly, so neither gravity nor the motor touches the velocity between
// steps. The first step gives 3, the fifth reaches 15, and the remaining six of the eleven must
// add nothing.
TEST_F(JetpackTest, ThrustAddsThreePerStepUpToFifteen) {
    hero->AllowInput(true);
    CharacterMotor* motor = hero->characterMotor.get();
    jetpack->jetpackOn = true;
    motor->movement.velocity = {1, 0, 2};
    jetpack->FixedUpdate();
    EXPECT_FLOAT_EQ(motor->movement.velocity.y, 3.0f);
    EXPECT_FLOAT_EQ(motor->movement.velocity.x, 1.0f);
    EXPECT_FALSE(motor->grounded);
    for (int i = 0; i < 10; ++i) jetpack->FixedUpdate();
    EXPECT_FLOAT_EQ(motor->movement.velocity.y, 15.0f);
    EXPECT_TRUE(jetpack->jetpackState);
}

// Jump stays down through both halves, so the only thing that changes between them is AllowInput.
TEST_F(JetpackTest, HoldingJumpLiftsTheHeroOnlyWhileHisInputIsOn) {
    w.in().SetButtonDown("Jump");
    w.Frames(30);
    EXPECT_FALSE(jetpack->jetpackOn);
    EXPECT_LT(hero->transform().position().y, 0.5f);
    hero->AllowInput(true);
    w.Frames(30);
    EXPECT_TRUE(jetpack->jetpackOn);
    EXPECT_GT(hero->transform().position().y, 2.0f);
}

TEST_F(JetpackTest, StopsForGoodWhenTheHeroDies) {
    hero->AllowInput(true);
    w.in().SetButtonDown("Jump");
    w.Frames(5);
    // Proves the thrust was running, so the false values after the death are a real change.
    ASSERT_TRUE(jetpack->jetpackState);
    hero->Kill();
    w.Frames(5);  // reading the removed motor here would crash
    EXPECT_FALSE(jetpack->jetpackOn);
    EXPECT_FALSE(jetpack->jetpackState);
}

}  // namespace
}  // namespace rv::test
