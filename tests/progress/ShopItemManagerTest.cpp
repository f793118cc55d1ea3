// Buying from the shipped catalogue: what is charged and granted, what is refused, and the
// catalogue rules the content checker holds the data to.
#include "progress/ShopItemManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/Dictionary.h"
#include "core/EntryError.h"
#include "core/TextLoader.h"
#include "progress/ShopFixture.h"

namespace rv::test {
namespace {

class ShopItemManagerTest : public ShopTest {
protected:
    // Searches the raw list. This differs from IsBought, which answers false for a pack even when
    // its name is in the list.
    static bool Owns(const std::string& anItem) {
        const auto& owned = GameData::boughtShopItems;
        return std::find(owned.begin(), owned.end(), anItem) != owned.end();
    }
};

TEST_F(ShopItemManagerTest, BuyTable) {
    // Prices are read from the catalogue, so the rows below remain correct when the data changes.
    const int32_t ak47 = ShopItemManager::Price("ShopItem14");
    const int32_t grenades = ShopItemManager::Price("ShopItem3");
    struct Case {
        const char* item;
        std::vector<std::string> owned;
        int32_t cash;
        bool bought;
        int32_t cashAfter, grenadesAfter, kitsAfter;
    };
    // Both stocks start at 1 in each row, so a pack of ten leaves 11 of its own kind and 1 of the
    // other. A refused purchase must leave the cash and both stocks as they were. The numbers 0
    // and 30 lie just outside the catalogue of 29 items.
    const std::vector<Case> cases = {
        {"ShopItem14", {}, ak47, true, 0, 1, 1},                      // exactly the price: affordable, leaves 0
        {"ShopItem14", {}, ak47 - 1, false, ak47 - 1, 1, 1},          // one short
        {"ShopItem14", {"ShopItem14"}, 99999, false, 99999, 1, 1},    // already owned
        {"ShopItem1", {}, 99999, false, 99999, 1, 1},                 // always owned
        {"ShopItem3", {}, 10000, true, 10000 - grenades, 11, 1},      // ten grenades
        {"ShopItem3", {"ShopItem3"}, 10000, true, 10000 - grenades, 11, 1},  // a pack is never owned
        {"ShopItem29", {}, 10000, true, 10000 - ShopItemManager::Price("ShopItem29"), 1, 11},
        {"ShopItem25", {}, 0, true, 0, 1, 1},                         // the free skin
        {"ShopItem30", {}, 99999, false, 99999, 1, 1},                // not a catalogue item
        {"ShopItem0", {}, 99999, false, 99999, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // The owned list, cash and stocks are global and survive from row to row, so all of them
        // are set again before each purchase.
        GameData::boughtShopItems = c.owned;
        GameData::cash = c.cash;
        ArchiveData::GetInstance().SetGrenadeNum(1);
        ArchiveData::GetInstance().SetHealthNum(1);
        EXPECT_EQ(ShopItemManager::Buy(c.item), c.bought);
        EXPECT_EQ(GameData::cash, c.cashAfter);
        EXPECT_EQ(ArchiveData::GetInstance().GetGrenadeNum(), c.grenadesAfter);
        EXPECT_EQ(ArchiveData::GetInstance().GetHealthNum(), c.kitsAfter);
        // Saving is checked only for purchases that went through. The save of an earlier row is
        // still in the store, so a refused row could not expect an empty one.
        if (c.bought) {
            EXPECT_TRUE(Owns(c.item));
            EXPECT_TRUE(SavedCash(c.cashAfter)) << "the purchase is saved";
        }
    }
}

TEST_F(ShopItemManagerTest, APackBoughtTwiceChargesTwiceAndIsNeverOwned) {
    const int32_t price = ShopItemManager::Price("ShopItem3");
    // Cash for three packs, of which two are bought, so exactly one price must remain.
    GameData::cash = 3 * price;
    ArchiveData::GetInstance().SetGrenadeNum(0);
    EXPECT_TRUE(ShopItemManager::Buy("ShopItem3"));
    EXPECT_TRUE(ShopItemManager::Buy("ShopItem3"));
    EXPECT_EQ(ArchiveData::GetInstance().GetGrenadeNum(), 20);
    EXPECT_EQ(GameData::cash, price);
    EXPECT_FALSE(ShopItemManager::IsBought("ShopItem3"));
    // The name is recorded once however often the pack is bought, even though IsBought keeps
    // answering false so that it can be bought again.
    EXPECT_EQ(std::count(GameData::boughtShopItems.begin(), GameData::boughtShopItems.end(), "ShopItem3"), 1);
}

TEST_F(ShopItemManagerTest, WithoutAnEconomyNothingIsHandedOutForFree) {
    EventManager quiet;  // a bus nobody applies changes on
    GameData::boughtShopItems.clear();
    GameData::cash = 50000;
    // The second argument replaces the game's bus. No economy listens on this one, so the charge
    // is never applied, and Buy must then refuse without recording the item or saving.
    EXPECT_FALSE(ShopItemManager::Buy("ShopItem14", &quiet));
    EXPECT_EQ(GameData::cash, 50000);
    EXPECT_FALSE(ShopItemManager::IsBought("ShopItem14"));
    EXPECT_EQ(SavedText(), "");
}

TEST_F(ShopItemManagerTest, APackIsNotSoldWithoutAStoreToKeepItIn) {
    // Pack counts live in the preference store, so without one there is nowhere to put the ten
    // kits, and the cash must not be taken either.
    ArchiveData::Unbind();
    GameData::cash = 10000;
    EXPECT_FALSE(ShopItemManager::Buy("ShopItem29"));
    EXPECT_EQ(GameData::cash, 10000);
    ArchiveData::Bind(store, random);
}

TEST_F(ShopItemManagerTest, AFreshProfileOwnsOnlyTheJetpack) {
    // The list starts out empty, yet it holds ShopItem1 at the end: IsBought adds that item itself
    // when it is missing, so asking about ownership can change the list.
    GameData::boughtShopItems.clear();
    for (int n = 1; n <= ShopItemManager::kItemCount; ++n)
        EXPECT_EQ(ShopItemManager::IsBought(ShopItemManager::ItemName(n)), n == 1) << n;
    EXPECT_EQ(GameData::boughtShopItems, std::vector<std::string>{"ShopItem1"});
}

TEST_F(ShopItemManagerTest, PricesReadAndPrintWithSeparators) {
    // A reference into the live catalogue, so the edits below are seen by the manager at once.
    // SetUp loads the data again for the next test.
    Dictionary& items = *Data::Shared->Get("ShopItems").d();
    struct Case {
        int32_t price;
        const char* text;
    };
    for (const Case& c : {Case{999, "999"}, Case{1000, "1,000"}, Case{1234567, "1,234,567"}, Case{0, "0"}, Case{12500, "12,500"}}) {
        items.Get("ShopItem14").d()->Get("CashPrice").SetI(c.price);
        EXPECT_EQ(ShopItemManager::PriceAsString("ShopItem14"), c.text);
    }
    // Relies on the last row above having left the price at 12500: the exact amount is enough, and
    // one less is not.
    GameData::cash = 12500;
    EXPECT_TRUE(ShopItemManager::CanAfford("ShopItem14"));
    GameData::cash = 12499;
    EXPECT_FALSE(ShopItemManager::CanAfford("ShopItem14"));
    // An unknown item raises an error instead of giving a price of 0, which would make it look
    // free.
    EXPECT_THROW(ShopItemManager::Price("ShopItem30"), EntryError);
}

// Only the exact form of a catalogue name gives a number, and anything else gives 0. "ShopItem01"
// is refused although its digits would read as 1, and letter case counts too.
TEST_F(ShopItemManagerTest, ItemNumbersCoverExactlyTheCatalogue) {
    struct Case {
        const char* name;
        int number;
    };
    for (const Case& c : {Case{"ShopItem1", 1}, Case{"ShopItem29", 29}, Case{"ShopItem30", 0}, Case{"ShopItem0", 0},
                          Case{"ShopItem01", 0}, Case{"ShopItem", 0}, Case{"shopitem3", 0}, Case{"ShopItem3x", 0},
                          Case{"ShopItem-3", 0}, Case{"ShopItem123", 0}})
        EXPECT_EQ(ShopItemManager::ItemNumber(c.name), c.number) << c.name;
}

TEST_F(ShopItemManagerTest, TheShippedCatalogueHasNoFaultsAndTabsFitTheirSlots) {
    std::vector<std::string> faults;
    ShopItemManager::CheckCatalogue(*Data::Shared, "Shared.txt", faults);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(faults.empty()) << faults.front();
    // Indexed by the type number, so this relies on TypeNum staying within 0 to 2. Only active
    // items take up a slot in a tab.
    int listed[3] = {0, 0, 0};
    for (int n = 1; n <= ShopItemManager::kItemCount; ++n) {
        const std::string item = ShopItemManager::ItemName(n);
        if (ShopItemManager::IsActive(item)) ++listed[ShopItemManager::TypeNum(item)];
    }
    for (int count : listed) {
        EXPECT_GT(count, 0);
        EXPECT_LE(count, ShopItemManager::kSlotsPerTab);
    }
    // The rules of the game the items stand for.
    EXPECT_EQ(ShopItemManager::TypeNum("ShopItem14"), ShopItemManager::kWeapon);
    EXPECT_EQ(ShopItemManager::TypeNum("ShopItem26"), ShopItemManager::kSkin);
    EXPECT_EQ(ShopItemManager::TypeNum("ShopItem21"), ShopItemManager::kProp);
    EXPECT_TRUE(ShopItemManager::IsEquip("ShopItem26"));
    EXPECT_FALSE(ShopItemManager::IsEquip("ShopItem3"));
    EXPECT_EQ(Data::Shared->Get("ShopItems").d()->Get("ShopItem15").d()->Get("Name").s(), "Rpg");
}

// Plants five separate faults in the loaded data and expects one check to report them all, without
// stopping at the first.
TEST_F(ShopItemManagerTest, CatalogueFaultsAreAllReported) {
    Dictionary& items = *Data::Shared->Get("ShopItems").d();
    // Number 30 is one past the last item, so the entry itself is the fault, whatever it contains.
    items.Set("ShopItem30", items.Get("ShopItem26"));
    items.Get("ShopItem4").d()->Remove("IsEquip");
    items.Get("ShopItem5").d()->Get("IsGun").SetI(3);
    items.Get("ShopItem3").d()->Get("IsEquip").SetI(1);
    // Makes five more items active with type 1, which pushes that tab past its 15 slots. ShopItem4
    // is among them and still lacks "IsEquip", so it also has its own fault.
    for (int n : {4, 6, 7, 8, 10}) {
        items.Get(ShopItemManager::ItemName(n)).d()->Get("IsActive").SetI(1);
        items.Get(ShopItemManager::ItemName(n)).d()->Get("IsGun").SetI(1);
    }
    std::vector<std::string> faults;
    ShopItemManager::CheckCatalogue(*Data::Shared, "Shared.txt", faults);
    // Looks for part of a message, so neither the order of the faults nor the rest of their
    // wording matters.
    auto has = [&](const std::string& part) {
        return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) { return f.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(has("\"ShopItem30\" is outside the catalogue"));
    EXPECT_TRUE(has("item ShopItem4: \"IsEquip\" must be an INT"));
    EXPECT_TRUE(has("item ShopItem5: \"IsGun\" is 3"));
    EXPECT_TRUE(has("item ShopItem3: a pack cannot be equipped"));
    EXPECT_TRUE(has("listed items of type 1; a tab shows at most 15"));
    // The exact count shows that no planted fault is reported twice and that none causes a further
    // one.
    EXPECT_EQ(faults.size(), 5u);
}

}  // namespace
}  // namespace rv::test
