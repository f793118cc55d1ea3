// Owned shop items reach the hero when a mission is set up: through the link the boot wiring
// connects, the jetpack outside battle mode and every owned weapon.
#include <gtest/gtest.h>

#include "characters/CharacterManager.h"
#include "characters/HeroFixture.h"
#include "characters/Jetpack.h"
#include "combat/Weapon.h"
#include "core/GameData.h"
#include "flow/GameWiring.h"
#include "missions/MissionLinks.h"
#include "missions/MissionManager.h"
#include "progress/ShopItemManager.h"

namespace rv::test {
namespace {

// Gives a hero its shop items and checks what arrives on it. A test fills the static list of
// bought items, then either wires the game and sets up a mission or calls the shop manager
// directly, and last inspects the hero's components and weapons. The list and the battle mode hook
// are static and outlive a test, so the fixture resets them.
class ShopItemsAtSetupTest : public ::testing::Test {
protected:
    HeroWorld level;

    void SetUp() override {
        GameData::boughtShopItems.clear();
    }
    void TearDown() override {
        CharacterManager::battleModeActive = nullptr;
        GameData::boughtShopItems.clear();
    }
    // Does not wire anything itself: a test that expects items calls GameWiring::Connect() and
    // fills the bought list first, because the hero is equipped during SetupMission.
    void SetUpMission() {
        level.world.CreateObject("Mission");
        level.world.CreateObject("HammerSpawnDefault")->transform().SetPosition({4, 0, 4});
        MissionManager::SetupMission(level.world, 1);
    }
    static Ravozi* Hero() { return Ravozi::Current(); }
    // An empty slot or a weapon not yet initialized does not count as carried, so a match on the
    // type alone is not enough.
    static bool Carries(Ravozi& aHero, const std::string& aWeapon) {
        for (const auto& w : aHero.weapons)
            if (w && w->initialized && w->type == aWeapon) return true;
        return false;
    }
};

TEST_F(ShopItemsAtSetupTest, TheWiredSetUpGivesTheJetpackAndEveryOwnedWeapon) {
    GameWiring::Connect();
    GameData::boughtShopItems = {"ShopItem14", "ShopItem20", "ShopItem9", "ShopItem3"};
    SetUpMission();
    Ravozi* hero = Hero();
    ASSERT_NE(hero, nullptr);
    EXPECT_NE(hero->gameObject()->GetComponent<Jetpack>(), nullptr);  // "ShopItem1" is always owned
    EXPECT_TRUE(Carries(*hero, "AK47"));
    EXPECT_TRUE(Carries(*hero, "SSG3000"));
    EXPECT_FALSE(Carries(*hero, "Rpg"));
}

TEST_F(ShopItemsAtSetupTest, NothingOwnedButTheJetpackGivesOnlyTheJetpack) {
    GameWiring::Connect();
    SetUpMission();
    Ravozi* hero = Hero();
    ASSERT_NE(hero, nullptr);
    EXPECT_NE(hero->gameObject()->GetComponent<Jetpack>(), nullptr);
    for (const char* weapon : {"Magnum", "Remington", "AK47", "Rpg", "UZI", "SVD", "G36", "PKM", "SSG3000"})
        EXPECT_FALSE(Carries(*hero, weapon)) << weapon;
}

TEST_F(ShopItemsAtSetupTest, BattleModeHasNoJetpackButKeepsTheWeapons) {
    GameData::boughtShopItems = {"ShopItem1", "ShopItem16"};
    CharacterManager::battleModeActive = [] { return true; };
    Ravozi* hero = level.Hero();
    ASSERT_NE(hero, nullptr);
    // Called directly, without wiring or a mission, so the hook and the hero must both be in place
    // before this line.
    ShopItemManager::InitializeShopItems();
    EXPECT_EQ(hero->gameObject()->GetComponent<Jetpack>(), nullptr);
    EXPECT_TRUE(Carries(*hero, "UZI"));
}

}  // namespace
}  // namespace rv::test
