#pragma once
// Rules over the shop catalogue "ShopItems" of the shared data: price, ownership, buying, item
// type, and what owned items grant at mission set-up. The catalogue is exactly "ShopItem1" ..
// "ShopItem29"; a name outside it (such as the reward-only fifth skin "ShopItem30") is no shop item.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rv {

class Dictionary;
class EventManager;

class ShopItemManager {
public:
    ShopItemManager() = delete;

    static constexpr int kItemCount = 29;
    static constexpr int kPackSize = 10;
    static constexpr int kSlotsPerTab = 15;
    static constexpr const char* kAlwaysOwned = "ShopItem1";
    static constexpr const char* kUnlimitedAmmo = "ShopItem2";
    static constexpr const char* kGrenadePack = "ShopItem3";
    static constexpr const char* kDoubleCash = "ShopItem9";
    static constexpr const char* kPackageIcons = "ShopItem11";
    static constexpr const char* kMagnum = "ShopItem12";
    static constexpr const char* kMedicalKitPack = "ShopItem29";

    // Item types ("IsGun").
    static constexpr int kProp = 0;
    static constexpr int kWeapon = 1;
    static constexpr int kSkin = 2;

    // "ShopItem" + n.
    static std::string ItemName(int anItemNumber);
    // n for "ShopItem" + n with 1 <= n <= 29, else 0.
    static int ItemNumber(std::string_view anItem);
    static bool IsCatalogueItem(std::string_view anItem) { return ItemNumber(anItem) != 0; }
    // The item's picture: "Sprites/Shopping/shop/ShopIcon/SPICON" + n (a sprite of that sheet).
    static std::string IconPath(std::string_view anItem) {
        return "Sprites/Shopping/shop/ShopIcon/SPICON" + std::to_string(ItemNumber(anItem));
    }

    // True when the item is in GameData.boughtShopItems and is not one of the packs, which can be
    // bought again and again. Puts "ShopItem1" into the list first when it is missing.
    static bool IsBought(const std::string& item);
    // "CashPrice"; 0 is logged and counts as free. A missing item or key throws EntryError.
    static int32_t Price(const std::string& item);
    // The price with "," every three digits from the right (12,500).
    static std::string PriceAsString(const std::string& item);
    static bool CanAfford(const std::string& item);
    // The item's "Name" ("UZI"); the item name itself when the catalogue lacks it.
    static std::string DisplayName(const std::string& item);
    // Charges the price and grants the item (packs: 10 grenades or kits) through the stock events
    // of `bus` (the game's bus when null). False, with the reason logged, when already owned, not
    // affordable, or not a catalogue item.
    static bool Buy(const std::string& item, EventManager* bus = nullptr);
    static int32_t TypeNum(const std::string& item);
    static bool IsActive(const std::string& item);
    static bool IsEquip(const std::string& item);

    // Applies the owned items at mission set-up: the jetpack (not in battle mode) and the weapons.
    static void InitializeShopItems();

    // The catalogue's faults for the content checker: all 29 items with integer "CashPrice" (>= 0),
    // "IsGun" (0..2), "IsActive" and "IsEquip" (0 or 1) and a string "Name"; the packs never
    // equippable; no tab listing more than 15; no "ShopItem" entry outside 1..29.
    static void CheckCatalogue(const Dictionary& shared, std::string_view name, std::vector<std::string>& faults);
};

}  // namespace rv
