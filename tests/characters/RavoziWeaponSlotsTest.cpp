// Slot navigation of the hero on touch and desktop builds: gaps, a single weapon, the last weapon
// running dry (the hand stays empty but the game goes on).
#include "characters/HeroFixture.h"
#include "combat/Weapon.h"

namespace rv::test {
namespace {

using W = WeaponManager::WEAPONS;

struct SlotCase {
    const char* name;
    bool mobile;
    std::vector<W> extra;  // added after the starting pistol, then the hand goes back to `from`
    W from;
    bool next;             // NextWeapon, else PreviousWeapon
    W expected;
};

class RavoziSlots : public ::testing::TestWithParam<SlotCase> {};

TEST_P(RavoziSlots, ChoosesTheExpectedWeapon) {
    const SlotCase& c = GetParam();
    HeroWorld w;
    GameData::mobile = c.mobile;
    Ravozi* hero = w.Hero();
    ASSERT_NE(hero, nullptr);
    for (W e : c.extra) hero->AddWeapon(e);
    // Walk the hand back to the slot the case starts from.
    for (int guard = 0; guard < 20 && hero->currentWeapon != c.from; ++guard) hero->PreviousWeapon();
    ASSERT_EQ(hero->currentWeapon, c.from);
    if (c.next) hero->NextWeapon();
    else hero->PreviousWeapon();
    EXPECT_EQ(WeaponManager::Name(hero->currentWeapon), WeaponManager::Name(c.expected));
    EXPECT_EQ(hero->weapon()->type, WeaponManager::Name(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RavoziSlots,
    ::testing::Values(
        SlotCase{"DesktopNextSkipsGaps", false, {W::Rpg}, W::DesertEagle, true, W::Rpg},
        SlotCase{"DesktopNextAtLastRealStays", false, {W::AK47}, W::AK47, true, W::AK47},
        SlotCase{"DesktopNextAtLastSlotStays", false, {W::SSG3000}, W::SSG3000, true, W::SSG3000},
        SlotCase{"DesktopSingleWeapon", false, {}, W::DesertEagle, true, W::DesertEagle},
        SlotCase{"TouchNextWraps", true, {W::AK47}, W::AK47, true, W::DesertEagle},
        SlotCase{"TouchNextFromLastSlotWraps", true, {W::SSG3000}, W::SSG3000, true, W::DesertEagle},
        SlotCase{"TouchSingleWeapon", true, {}, W::DesertEagle, true, W::DesertEagle},
        SlotCase{"PreviousSkipsGaps", false, {W::UZI}, W::UZI, false, W::DesertEagle},
        SlotCase{"PreviousFromSlotZero", false, {W::UZI}, W::DesertEagle, false, W::DesertEagle}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RavoziSlotsRemove, LastWeaponRunningDryLeavesAnInertHandAndNextStillEnds) {
    for (bool mobile : {false, true}) {
        HeroWorld w;
        GameData::mobile = mobile;
        Ravozi* hero = w.Hero();
        ASSERT_NE(hero, nullptr);
        hero->RemoveWeapon(W::DesertEagle);
        EXPECT_EQ(hero->amountOfWeapons, 0);
        ASSERT_NE(hero->weapon(), nullptr);
        EXPECT_EQ(hero->weapon()->type, "None");
        hero->NextWeapon();  // must come back: there is nothing to find
        hero->PreviousWeapon();
        EXPECT_EQ(hero->weapon()->type, "None");
        hero->AllowInput(true);
        w.in().SetButtonDown("Fire1");
        w.Frames(3);  // firing an empty hand does nothing and removes nothing more
        EXPECT_EQ(hero->amountOfWeapons, 0);
        hero->AddWeapon(W::AK47);
        EXPECT_EQ(hero->weapon()->type, "AK47");
        EXPECT_EQ(hero->amountOfWeapons, 1);
    }
}

TEST(RavoziSlotsRemove, RemovingSearchesDownThenUp) {
    HeroWorld w;
    Ravozi* hero = w.Hero();
    ASSERT_NE(hero, nullptr);
    hero->AddWeapon(W::AK47);
    hero->AddWeapon(W::SVD);
    hero->RemoveWeapon(W::SVD);
    EXPECT_EQ(hero->weapon()->type, "AK47");  // below it
    hero->RemoveWeapon(W::DesertEagle);       // not in hand: the hand goes down from slot 0, then up
    EXPECT_EQ(hero->amountOfWeapons, 1);
    EXPECT_EQ(hero->weapon()->type, "AK47");
}

TEST(RavoziSlotsRemove, AddingAnOwnedWeaponRefillsWithoutSwitching) {
    HeroWorld w;
    Ravozi* hero = w.Hero();
    ASSERT_NE(hero, nullptr);
    hero->AddWeapon(W::AK47);
    hero->weapon()->ammo = 3;
    hero->PreviousWeapon();
    hero->AddWeapon(W::AK47);
    EXPECT_EQ(hero->weapon()->type, "DesertEagle");
    hero->NextWeapon();
    EXPECT_GT(hero->weapon()->ammo, 3);
}

}  // namespace
}  // namespace rv::test
