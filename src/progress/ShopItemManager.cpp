#include "progress/ShopItemManager.h"

#include <algorithm>

#include "core/GameData.h"

namespace rv {

bool ShopItemManager::IsBought(const std::string& item) {
    std::vector<std::string>& owned = GameData::boughtShopItems;
    if (std::find(owned.begin(), owned.end(), kAlwaysOwned) == owned.end()) owned.emplace_back(kAlwaysOwned);
    if (item == kGrenadePack || item == kMedicalKitPack) return false;
    return std::find(owned.begin(), owned.end(), item) != owned.end();
}

}  // namespace rv
