// The ownership test the game reads: the first item is always owned, the packs never are.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/GameData.h"
#include "progress/ShopItemManager.h"

namespace rv {
namespace {

TEST(ShopItemOwnership, IsBoughtTable) {
    struct Case {
        std::vector<std::string> owned;
        const char* item;
        bool bought;
    };
    const std::vector<Case> cases = {
        {{}, "ShopItem1", true},
        {{}, "ShopItem12", false},
        {{"ShopItem12"}, "ShopItem12", true},
        {{"ShopItem3"}, "ShopItem3", false},
        {{"ShopItem29"}, "ShopItem29", false},
        {{"ShopItem2", "ShopItem11"}, "ShopItem11", true},
        {{"shopitem12"}, "ShopItem12", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        GameData::boughtShopItems = c.owned;
        EXPECT_EQ(ShopItemManager::IsBought(c.item), c.bought);
    }
    GameData::ResetToDefaults();
}

TEST(ShopItemOwnership, FirstItemIsAddedOnceWhenMissing) {
    GameData::boughtShopItems = {"ShopItem5"};
    ShopItemManager::IsBought("ShopItem9");
    ShopItemManager::IsBought("ShopItem9");
    const auto& owned = GameData::boughtShopItems;
    EXPECT_EQ(std::count(owned.begin(), owned.end(), "ShopItem1"), 1);
    EXPECT_EQ(owned.front(), "ShopItem5");  // the list keeps its order; the item goes at the end
    GameData::ResetToDefaults();
}

}  // namespace
}  // namespace rv
