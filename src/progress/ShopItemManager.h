#pragma once
// Rules over the shop catalogue. This build holds the ownership test that play reads (unlimited
// ammunition, the starting pistol, hidden-package icons); prices and buying come with the shop.
#include <string>

namespace rv {

class ShopItemManager {
public:
    ShopItemManager() = delete;

    static constexpr const char* kAlwaysOwned = "ShopItem1";
    static constexpr const char* kGrenadePack = "ShopItem3";
    static constexpr const char* kMedicalKitPack = "ShopItem29";

    // True when the item is in GameData.boughtShopItems and is not one of the packs, which can be
    // bought again and again. Puts "ShopItem1" into the list first when it is missing.
    static bool IsBought(const std::string& item);
};

}  // namespace rv
