// The shop screen from its shipped template: opening step by step, the slots of each tab, the
// information box, buying and equipping, and that a purchase is charged once whenever it happens.
#include "ui/ShopPanel.h"

#include <gtest/gtest.h>

#include "app/GameStatics.h"
#include "core/Loader.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/ShopFixture.h"
#include "support/PanelFakes.h"
#include "ui/ShopPreview.h"
#include "progress/ShopItemManager.h"
#include "support/FrameRunner.h"
#include "ui/CashManager.h"
#include "ui/ShopItemIndex.h"
#include "ui/ShopPreview.h"
#include "ui/XLocalization.h"
#include "platform/core/BuildPaths.h"

namespace rv::test {
namespace {

// Loads the shop on its own, without an interface above it, so these tests call OnButton with the
// button's name. The two static hooks of ShopPanel are pointed at members of this fixture to
// record tips and hero changes.
class ShopPanelTest : public ShopTest {
protected:
    Resources resources{{std::string(RAVOZI_SOURCE_DIR) + "/content"}};
    FakeTips tipBox;
    // An alias for the fake's own list. It has to be declared after tipBox, because members are
    // initialised in the order they are declared.
    std::vector<std::string>& tips = tipBox.shown;
    std::vector<std::string> heroes;
    SceneObject* root = nullptr;
    ShopPanel* shop = nullptr;

    void SetUp() override {
        ShopTest::SetUp();
        world.SetResources(&resources);
        XLocalization::Reset();
        // The English texts are loaded from the shipped file because tests compare finished labels
        // such as "Magnum" and "BUY " plus the price.
        XLocalization::LoadFromText(ShippedText("Localization/English (US).txt"), "English (US)");
        ShopPanel::tips = &tipBox;
        ShopPanel::changeMenuHero = [this](const std::string& s) { heroes.push_back(s); };
        root = Loader::LoadTemplate(world, "UI/ShopPanel");
        ASSERT_NE(root, nullptr);
        shop = root->GetComponent<ShopPanel>();
        ASSERT_NE(shop, nullptr);
    }
    // The hooks are static and refer to this fixture's members, so they are cleared before the
    // fixture goes away. Left in place, they would dangle into the next test.
    void TearDown() override {
        ShopPanel::tips = nullptr;
        ShopPanel::changeMenuHero = nullptr;
        GameStatics::ResetToDefaults();
        ShopTest::TearDown();
    }
    // Activating the root starts the opening sequence, and half a second is enough for it to
    // finish. Tests that need a half-open shop activate the root themselves instead.
    void Open() {
        root->SetActive(true);
        RunSeconds(world, 0.5);
        ASSERT_TRUE(shop->sequenceDone());
    }
    SceneObject* Child(const std::string& aPath) {
        Transform* t = root->transform().Find(aPath);
        return t ? t->gameObject() : nullptr;
    }
    // Reads the object's own switch, not that of its parents, so a child can count as shown under
    // a hidden parent. A path that does not exist counts as hidden.
    bool Shown(const std::string& aPath) {
        SceneObject* o = Child(aPath);
        return o && o->activeSelf();
    }
    std::string TextOf(const std::string& aPath) { return Child(aPath)->GetComponent<Text>()->text; }
    // The slots are reused from tab to tab, and those not needed stay in the list inactive. Only
    // an active slot matches, so an item of another tab or an unlisted item gives null.
    ShopItemIndex* Slot(const std::string& anItem) {
        for (const auto& s : shop->shopItems)
            if (s && s->name == anItem && s->gameObject()->activeSelf()) return s.get();
        return nullptr;
    }
    // False also when the item has no active slot. The marker itself must exist under the slot,
    // since the found child is used without a check.
    bool SlotMarker(const std::string& anItem, const char* aMarker) {
        ShopItemIndex* s = Slot(anItem);
        return s && s->gameObject()->transform().Find(aMarker)->gameObject()->activeSelf();
    }
};

TEST_F(ShopPanelTest, OpensStepByStepAndShowsTheWeaponTab) {
    // The amount is chosen to fall between prices: it covers ShopItem13 but not ShopItem15, which
    // the "New" markers below depend on.
    GameData::cash = 7000;
    root->SetActive(true);
    EXPECT_TRUE(Shown("Background"));
    EXPECT_TRUE(Shown("Header"));
    // No frame has run since the activation, so only the parts switched on at once may be visible.
    for (const char* part : {"TopBar", "ShopArea", "ModelPanel", "Information", "Counters", "ShopBackButton"})
        EXPECT_FALSE(Shown(part)) << part;
    // Stops in the middle of the sequence: the shop area has appeared and the information box has
    // not.
    RunSeconds(world, 0.15);
    EXPECT_TRUE(Shown("ShopArea"));
    EXPECT_FALSE(Shown("Information"));
    RunSeconds(world, 0.5);
    EXPECT_TRUE(shop->sequenceDone());
    for (const char* part : {"Background", "Header", "TopBar", "ShopArea", "ModelPanel", "Information", "Counters", "ShopBackButton"})
        EXPECT_TRUE(Shown(part)) << part;

    // Weapons tab: the weapon items in number order, one slot each.
    std::vector<std::string> expected;
    // The expected list is rebuilt from the catalogue by type, so it follows the item data and
    // holds no fixed names.
    for (int n = 1; n <= ShopItemManager::kItemCount; ++n)
        if (ShopItemManager::TypeNum(ShopItemManager::ItemName(n)) == ShopItemManager::kWeapon)
            expected.push_back(ShopItemManager::ItemName(n));
    EXPECT_EQ(shop->weaponDataList, expected);
    for (size_t k = 0; k < expected.size(); ++k) {
        ShopItemIndex* slot = shop->shopItems[k].get();
        EXPECT_EQ(slot->name, expected[k]);
        EXPECT_EQ(slot->gameObject()->name(), expected[k]);
        // moveIndex counts from 1 while the list counts from 0: the weapon at position 0 has
        // moveIndex 1.
        EXPECT_EQ(slot->moveIndex, static_cast<int32_t>(k) + 1);
        const auto* icon = slot->gameObject()->transform().Find("icon")->gameObject()->GetComponent<Image>();
        EXPECT_EQ(icon->sheet, "Sprites/Shopping/shop/ShopIcon/SPICON" + std::to_string(ShopItemManager::ItemNumber(expected[k])));
    }
    // The slot just after the last weapon exists but is switched off, so the pool must hold at
    // least one more slot than there are weapons.
    EXPECT_FALSE(shop->shopItems[expected.size()]->gameObject()->activeSelf());
    // Every item of the catalogue is in its tab's list, unlisted ones too.
    EXPECT_EQ(shop->weaponDataList.size() + shop->propDataList.size() + shop->skinDataList.size(),
              static_cast<size_t>(ShopItemManager::kItemCount));
    EXPECT_EQ(shop->propDataList.front(), "ShopItem1");
    EXPECT_EQ(shop->propDataList[1], "ShopItem4");

    // The first pick is the Magnum: enlarged and marked, its texts and price in the box.
    ShopItemIndex* magnum = Slot("ShopItem12");
    ASSERT_NE(magnum, nullptr);
    // The selected slot is scaled to 1.1, which together with the Selector marker sets it apart
    // from the others.
    EXPECT_FLOAT_EQ(magnum->gameObject()->transform().localScale().x, 1.1f);
    EXPECT_TRUE(SlotMarker("ShopItem12", "Selector"));
    EXPECT_FALSE(SlotMarker("ShopItem12", "New"));  // selecting clears it
    EXPECT_TRUE(SlotMarker("ShopItem13", "New"));   // affordable, not owned
    EXPECT_FALSE(SlotMarker("ShopItem15", "New"));  // too dear
    EXPECT_EQ(TextOf("Information/Header"), "Magnum");
    EXPECT_EQ(TextOf("Information/BuyButton/Text"), "BUY " + ShopItemManager::PriceAsString("ShopItem12"));
    EXPECT_TRUE(Shown("Information/BuyButton"));
    EXPECT_FALSE(Shown("Information/Owned"));
    EXPECT_EQ(TextOf("Counters/CashValue"), "7,000");
    auto* preview = Child("ModelPanel/Preview")->GetComponent<ShopPreview>();
    EXPECT_EQ(preview->shownItem(), 12);
}

// The charge belongs to the purchase and not to the cash display, so it must be complete and saved
// while no counter is visible yet.
TEST_F(ShopPanelTest, BuyingIsChargedOnceEvenBeforeTheCounterShows) {
    GameData::cash = 10000;
    const int32_t price = ShopItemManager::Price("ShopItem12");
    root->SetActive(true);
    RunSeconds(world, 0.25);  // the slots and the box are up, the counter is not
    ASSERT_TRUE(Shown("Information"));
    ASSERT_FALSE(Shown("Counters"));
    // Nothing was picked by hand: the purchase applies to the item the shop selects while opening,
    // ShopItem12.
    shop->OnButton("BuyButton");
    EXPECT_EQ(GameData::cash, 10000 - price);
    EXPECT_TRUE(SavedCash(10000 - price));
    EXPECT_TRUE(ShopItemManager::IsBought("ShopItem12"));
    EXPECT_TRUE(SlotMarker("ShopItem12", "Check"));
    EXPECT_TRUE(Shown("Information/Owned"));  // a weapon is owned, not equipped
    EXPECT_FALSE(Shown("Information/BuyButton"));
    // Lets the opening finish and the counter appear, which must then show the reduced amount
    // without charging again.
    RunSeconds(world, 2.0);
    EXPECT_EQ(TextOf("Counters/CashValue"), CashManager::CashText(10000 - price));
}

// Each open CashManager is a display of the same cash. If every display took the price off, two of
// them would charge 50000 down by twice the price of ShopItem14.
TEST_F(ShopPanelTest, TwoCountersOpenStillChargeOnce) {
    Open();
    SceneObject* other = world.CreateObject("MenuCounter");
    world.CreateObject("CashValue", other)->AddComponent<Text>();
    other->AddComponent<CashManager>();
    GameData::cash = 50000;
    shop->OnButton("ShopItem14");
    shop->OnButton("BuyButton");
    EXPECT_EQ(GameData::cash, 50000 - ShopItemManager::Price("ShopItem14"));
    // Proves that both counters really were registered; with only one the test would say nothing
    // about double charging.
    EXPECT_EQ(economy->displayCount(), 2u);
}

TEST_F(ShopPanelTest, NotEnoughCashChangesNothingAndSaysSo) {
    GameData::cash = 100;
    Open();
    shop->OnButton("ShopItem20");
    shop->OnButton("BuyButton");
    EXPECT_EQ(GameData::cash, 100);
    EXPECT_FALSE(ShopItemManager::IsBought("ShopItem20"));
    // The fake receives the localization key, not the translated sentence, and exactly one tip is
    // expected for one failed attempt.
    EXPECT_EQ(tips, std::vector<std::string>{"NotEnoughCashText"});
    EXPECT_TRUE(Shown("Information/BuyButton"));
}

TEST_F(ShopPanelTest, ABoughtSkinIsWornAtOnceAndTheTabsSwitch) {
    GameData::cash = 100000;
    Open();
    // Switching tabs also moves the highlight, hides the light of the model panel and selects the
    // first item of the new list.
    shop->OnButton("topItem3");
    EXPECT_EQ(shop->currentType, ShopPanel::ShopType::ShopSkin);
    EXPECT_TRUE(Shown("ShopArea/topItem3/Highlight"));
    EXPECT_FALSE(Shown("ShopArea/topItem1/Highlight"));
    EXPECT_FALSE(Shown("ModelPanel/Light"));
    EXPECT_EQ(shop->currentItem, shop->skinDataList.front());

    shop->OnButton("ShopItem26");
    shop->OnButton("BuyButton");
    EXPECT_EQ(ArchiveData::GetInstance().GetFirstCharacterName(), "ShopItem26");
    // The hook must have run exactly once, with the item's name. A second call would add a second
    // entry and fail the comparison.
    EXPECT_EQ(heroes, std::vector<std::string>{"ShopItem26"});
    // HasEquip and Equip exclude each other: the first stands for the skin being worn now, the
    // second offers an owned skin that is not worn.
    EXPECT_TRUE(Shown("Information/HasEquip"));
    EXPECT_FALSE(Shown("Information/Equip"));
    EXPECT_TRUE(SlotMarker("ShopItem26", "equiped"));
    EXPECT_TRUE(SlotMarker("ShopItem26", "Check"));

    // The free classic look is bought for nothing and worn again by "Equip" later.
    shop->OnButton("ShopItem25");
    // Read after the selection and just before buying, so the comparison covers the purchase
    // alone.
    const int32_t cash = GameData::cash;
    shop->OnButton("BuyButton");
    EXPECT_EQ(GameData::cash, cash);
    EXPECT_EQ(ArchiveData::GetInstance().GetFirstCharacterName(), "ShopItem25");
    // ShopItem26 is still owned but ShopItem25 is worn now, so the box offers Equip and not a
    // second purchase.
    shop->OnButton("ShopItem26");
    EXPECT_TRUE(Shown("Information/Equip"));
    shop->OnButton("Equip");
    EXPECT_EQ(ArchiveData::GetInstance().GetFirstCharacterName(), "ShopItem26");

    shop->OnButton("topItem2");
    EXPECT_TRUE(Shown("ModelPanel/Light"));
    EXPECT_EQ(shop->CurrentList(), shop->propDataList);
    // The prop tab fills the same slots the skins used, so the worn mark must not be left standing
    // on the first prop.
    EXPECT_FALSE(SlotMarker(shop->propDataList.front(), "equiped"));
}

TEST_F(ShopPanelTest, TheWornFreeLookOffersNoPurchase) {
    // The look is set as worn directly in the archive, before the shop opens and without any
    // purchase in this test. Being worn must be enough to hide BuyButton, while ShopItem26,
    // neither worn nor bought, still offers it.
    ArchiveData::GetInstance().SetFirstCharacterName("ShopItem25");
    Open();
    shop->OnButton("topItem3");
    shop->OnButton("ShopItem25");
    EXPECT_FALSE(Shown("Information/BuyButton"));
    EXPECT_TRUE(Shown("Information/HasEquip"));
    shop->OnButton("ShopItem26");
    EXPECT_TRUE(Shown("Information/BuyButton"));
}

TEST_F(ShopPanelTest, PreviewsShowTheGamesOwnWeaponAndHeroModels) {
    struct Case {
        int item;
        const char* path;
    };
    // The path depends on the item number as well as the type: among the skins 25 gives the prefab
    // without a number, 26 the one ending in 1 and 28 the one ending in 3. An empty path means
    // there is no real model to load.
    const Case cases[] = {
        {12, "Weapons/Magnum_Prefab"}, {14, "Weapons/AK47_Prefab"},  {20, "Weapons/SSG3000_Prefab"},
        {25, "Ravozi/Ravozi_Prefab"},  {26, "Ravozi/Ravozi_Prefab1"}, {28, "Ravozi/Ravozi_Prefab3"},
        {3, ""},  // the grenade pack: a crate
        {2, ""},  // endless ammunition: no model of its own
        {5, ""},  // a vehicle
    };
    for (const Case& c : cases) {
        const int type = ShopItemManager::TypeNum(ShopItemManager::ItemName(c.item));
        EXPECT_EQ(ShopPreview::RealModelPath(c.item, type), c.path) << c.item;
    }
}

TEST_F(ShopPanelTest, EquipNeverWearsWhatIsNotOwned) {
    Open();
    shop->OnButton("topItem3");
    shop->OnButton("ShopItem28");
    // OnButton is called by name, so the refusal cannot rest on the button being hidden: the
    // handler has to check ownership itself.
    shop->OnButton("Equip");
    EXPECT_EQ(ArchiveData::GetInstance().GetFirstCharacterName(), "");
    EXPECT_TRUE(heroes.empty());
}

TEST_F(ShopPanelTest, UnlistedItemsKeepTheirPlaceInTheListButShowNoSlot) {
    Open();
    // The second weapon's position serves as the measure for the second cell. It is copied now
    // because the tab switch below gives the same slot to another item.
    const Vector2 second = shop->shopItems[1]->gameObject()->GetComponent<RectTransform>()->anchoredPosition;
    shop->OnButton("topItem2");
    ASSERT_EQ(shop->propDataList[1], "ShopItem4");
    ASSERT_FALSE(ShopItemManager::IsActive("ShopItem4"));
    ShopItemIndex* hidden = shop->shopItems[1].get();
    EXPECT_EQ(hidden->name, "ShopItem4");
    // Hidden items are counted too: list position 1 gives moveIndex 2, although nothing is drawn
    // for it.
    EXPECT_EQ(hidden->moveIndex, 2);
    EXPECT_FALSE(hidden->isActive);
    EXPECT_FALSE(hidden->gameObject()->activeSelf());
    // The next listed item stands where the hidden one would have: no gap in the row.
    ShopItemIndex* next = shop->shopItems[2].get();
    EXPECT_EQ(next->name, "ShopItem5");
    // Numbering and placement part here: ShopItem5 keeps moveIndex 3 from the full list but stands
    // in the second cell, because only listed items take up room.
    EXPECT_EQ(next->moveIndex, 3);
    EXPECT_TRUE(next->gameObject()->activeSelf());
    const Vector2 placed = next->gameObject()->GetComponent<RectTransform>()->anchoredPosition;
    EXPECT_FLOAT_EQ(placed.x, second.x);
    EXPECT_FLOAT_EQ(placed.y, second.y);
}

TEST_F(ShopPanelTest, ScrollArrowsFollowTheGrid) {
    Open();
    struct Case {
        float x;
        bool left, right;
    };
    // The offset runs from 0 at the left end towards negative values. Only 0 hides the left arrow,
    // while the right one is still shown at -200 and gone at -350 and beyond.
    for (const Case& c : {Case{0, false, true}, Case{-100, true, true}, Case{-200, true, true}, Case{-400, true, false}, Case{-350, true, false}}) {
        SCOPED_TRACE(c.x);
        shop->UpdateArrows(c.x);
        EXPECT_EQ(Shown("ShopArea/LeftArrow"), c.left);
        EXPECT_EQ(Shown("ShopArea/RightArrow"), c.right);
    }
    shop->OnButton("topItem3");
    // The same offset showed both arrows on the weapon tab. On the skin tab neither may appear, so
    // the result depends on the tab as well as the offset.
    shop->UpdateArrows(-100);
    EXPECT_FALSE(Shown("ShopArea/LeftArrow"));
    EXPECT_FALSE(Shown("ShopArea/RightArrow"));
}

TEST_F(ShopPanelTest, EveryListedItemHasItsTextsInBothLanguages) {
    for (const char* language : {"English (US)", "Portuguese (BR)"}) {
        // Without the reset, keys left over from English could hide a gap in the Portuguese file.
        XLocalization::Reset();
        XLocalization::LoadFromText(ShippedText(std::string("Localization/") + language + ".txt"), language);
        for (int n = 1; n <= ShopItemManager::kItemCount; ++n) {
            const std::string item = ShopItemManager::ItemName(n);
            if (!ShopItemManager::IsActive(item)) continue;
            // Get returns the key itself when it has no text, so a result that differs from the
            // key proves the entry exists.
            for (const std::string& key : {item + "HeaderText", item + "DescriptionText"})
                EXPECT_NE(XLocalization::Get(key), key) << language << " " << key;
        }
        for (const char* key : {"BuyText", "NotEnoughCashText", "OwnedText", "EquipText", "EquippedText", "ShopHeaderText",
                                "ShopWeaponTabText", "ShopPropTabText", "ShopSkinTabText"})
            EXPECT_NE(XLocalization::Get(key), key) << language << " " << key;
    }
}

}  // namespace
}  // namespace rv::test
