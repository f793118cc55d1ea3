/*
 * Keeps the names of the weapons available in a level and turns such a name into a weapon object.
 * The name table links the enum, the list and the class names, so a new weapon has to be entered
 * in each of them. Initialize fills the shared list from the table, and ResetToDefaults empties it
 * again.
 */
#include "combat/WeaponManager.h"

#include <algorithm>

#include "combat/AK47.h"
#include "combat/DesertEagle.h"
#include "combat/EnemyWeapon.h"
#include "combat/G36.h"
#include "combat/Magnum.h"
#include "combat/PKM.h"
#include "combat/Remington.h"
#include "combat/Rpg.h"
#include "combat/SSG3000.h"
#include "combat/SVD.h"
#include "combat/UZI.h"
#include "combat/Weapon.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "progress/ShopItemManager.h"

namespace rv {

// The order must follow the enum values, because Name uses the value as an index: Rpg is 4 and so
// has to be the fifth entry.
const std::array<const char*, WeaponManager::kWeaponCount>& WeaponManager::WeaponNames() {
    static const std::array<const char*, kWeaponCount> names = {"DesertEagle", "Magnum", "Remington", "AK47", "Rpg",
                                                                "UZI",         "SVD",    "G36",       "PKM",  "SSG3000"};
    return names;
}

// A value cast from outside the enum gives "None", which CreateWeapon does not know and answers
// with null.
std::string WeaponManager::Name(WEAPONS aWeapon) {
    int index = static_cast<int>(aWeapon);
    if (index < 0 || index >= kWeaponCount) return "None";
    return WeaponNames()[static_cast<size_t>(index)];
}

void WeaponManager::Initialize() {
    rapidFire = false;
    availableWeapons.assign(WeaponNames().begin(), WeaponNames().end());
    // Exactly one of the pair is removed, so nine of the ten names remain, in table order.
    const std::string dropped = ShopItemManager::IsBought("ShopItem12") ? "DesertEagle" : "Magnum";
    availableWeapons.erase(std::remove(availableWeapons.begin(), availableWeapons.end(), dropped), availableWeapons.end());
}

// The caller owns the result and still has to call Initialize on it, since only the object is made
// here.
std::unique_ptr<Weapon> WeaponManager::CreateWeapon(const std::string& aClassName) {
    if (aClassName == "Weapon") return std::make_unique<Weapon>();
    if (aClassName == "DesertEagle") return std::make_unique<DesertEagle>();
    if (aClassName == "Magnum") return std::make_unique<Magnum>();
    if (aClassName == "Remington") return std::make_unique<Remington>();
    if (aClassName == "AK47") return std::make_unique<AK47>();
    if (aClassName == "Rpg") return std::make_unique<Rpg>();
    if (aClassName == "UZI") return std::make_unique<UZI>();
    if (aClassName == "SVD") return std::make_unique<SVD>();
    if (aClassName == "G36") return std::make_unique<G36>();
    if (aClassName == "PKM") return std::make_unique<PKM>();
    if (aClassName == "SSG3000") return std::make_unique<SSG3000>();
    if (aClassName == "EnemyWeapon") return std::make_unique<EnemyWeapon>();
    Log::Error("WeaponManager", Str("CreateWeapon: \"", aClassName, "\" is not a weapon class"));
    return nullptr;
}

void WeaponManager::ResetToDefaults() {
    availableWeapons.clear();
    rapidFire = false;
}

}  // namespace rv
