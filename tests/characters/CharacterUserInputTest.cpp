// The hero's controller: mouse turning on the desktop, swipe turning on touch builds, d-pad
// edges, the wheel, buttons held and pressed, and the own-vehicle choice.
#include "characters/CharacterUserInput.h"
#include "characters/HeroFixture.h"
#include "platform/math/Mathf.h"

namespace rv::test {
namespace {

class UserInput : public ::testing::Test {
protected:
    // The platform flag is set before the hero is built, so whatever the controller works out at
    // start-up, continuesX among it, already matches the build under test. The frame at the end
    // lets start-up settle before a test reads its first yaw.
    void Make(bool mobile) {
        GameData::mobile = mobile;
        hero = w.Hero();
        ASSERT_NE(hero, nullptr);
        hero->AllowInput(true);
        input = hero->gameObject()->GetComponent<CharacterUserInput>();
        ASSERT_NE(input, nullptr);
        w.Frames(1);
    }
    float Yaw() const { return hero->transform().eulerAngles().y; }
    HeroWorld w;
    Ravozi* hero = nullptr;
    CharacterUserInput* input = nullptr;
};

TEST_F(UserInput, DesktopMouseTurnsTheHeroBySensitivity) {
    Make(false);
    EXPECT_TRUE(input->continuesX);
    GameData::mouseSensitivity = 1.5f;
    float before = Yaw();
    w.in().SetAxis("Mouse X", 0.2f);
    w.Frames(3);  // axes set by hand show at once: three turning frames
    EXPECT_NEAR(Mathf::DeltaAngle(before, Yaw()), 3 * 0.2f * 1.5f * 10.0f, 1e-3f);
}

TEST_F(UserInput, TouchSwipeTurnsFromWhereItStarted) {
    Make(true);
    EXPECT_FALSE(input->continuesX);
    float start = Yaw();
    w.in().SetAxis("Mouse XFire", 0.5f);  // half a screen: 90 degrees
    // The swipe is a position, not a speed: holding 0.5 for thirty frames still ends at 90 degrees
    // in all.
    w.Frames(30);
    EXPECT_NEAR(Mathf::DeltaAngle(start, Yaw()), 90.0f, 0.5f);
    // Letting go makes the yaw just reached the base of the next swipe. The following -0.25
    // therefore takes 45 degrees off the stored 90 and ends 45 from the start, not at -45.
    w.in().SetAxis("Mouse XFire", 0.0f);
    w.Frames(2);
    EXPECT_NEAR(Mathf::DeltaAngle(input->storedY, Yaw()), 0.0f, 1e-3f);
    w.in().SetAxis("Mouse XFire", -0.25f);
    w.Frames(30);
    EXPECT_NEAR(Mathf::DeltaAngle(start, Yaw()), 45.0f, 0.5f);
}

TEST_F(UserInput, DPadCountsOnceUntilItReturnsToRest) {
    Make(false);
    w.in().SetAxis("D-Pad Horizontal", -1.0f);
    int nexts = 0;
    // The axis stays at -1 for all five frames, yet only one of them may report a change. It has
    // to pass through zero before the opposite direction is counted below.
    for (int i = 0; i < 5; ++i) {
        w.Frames(1);
        nexts += input->nextPrimary ? 1 : 0;
    }
    EXPECT_EQ(nexts, 1);
    w.in().SetAxis("D-Pad Horizontal", 0.0f);
    w.Frames(2);
    w.in().SetAxis("D-Pad Horizontal", 1.0f);
    w.Frames(1);
    EXPECT_TRUE(input->previousPrimary);
    EXPECT_FALSE(input->nextPrimary);
    w.Frames(1);
    EXPECT_FALSE(input->previousPrimary);
}

TEST_F(UserInput, ButtonsBecomeWishes) {
    Make(false);
    w.in().SetButtonDown("Fire1");
    w.in().SetButtonDown("Jump");
    w.in().SetAxis("Vertical", 1.0f);
    w.Frames(2);
    EXPECT_TRUE(input->primaryFire);
    EXPECT_FLOAT_EQ(input->verAxis, 1.0f);
    w.Frames(1);
    EXPECT_TRUE(input->primaryFire) << "fire is held";
    EXPECT_FALSE(input->jump) << "jump is a press";
    input->Reset();
    EXPECT_FALSE(input->primaryFire);
    EXPECT_FLOAT_EQ(input->verAxis, 0.0f);
}

TEST(UserInputVehicle, ShopItemsChooseTheOwnVehicle) {
    EXPECT_EQ(CharacterUserInput::VehicleIndex("", 3), -1);
    EXPECT_EQ(CharacterUserInput::VehicleIndex("ShopItem5", -1), 0);
    EXPECT_EQ(CharacterUserInput::VehicleIndex("ShopItem21", -1), 1);
    EXPECT_EQ(CharacterUserInput::VehicleIndex("ShopItem24", -1), 4);
    // An item that names no vehicle hands back the second argument, here 2.
    EXPECT_EQ(CharacterUserInput::VehicleIndex("ShopItem9", 2), 2);
}

}  // namespace
}  // namespace rv::test
