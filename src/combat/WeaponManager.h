#pragma once
// The level's list of weapon names the hero can own (with the Desert Eagle or the Magnum, never
// both), the rapid-fire switch of the gadget, and the creation of weapons by type name.
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace rv {

class Weapon;

class WeaponManager {
public:
    WeaponManager() = delete;

    enum class WEAPONS { DesertEagle = 0, Magnum = 1, Remington = 2, AK47 = 3, Rpg = 4, UZI = 5, SVD = 6, G36 = 7, PKM = 8, SSG3000 = 9 };
    static constexpr int kWeaponCount = 10;
    // The member names in order; a member's name is also its weapon class and content key.
    static const std::array<const char*, kWeaponCount>& WeaponNames();
    static std::string Name(WEAPONS aWeapon);

    static inline std::vector<std::string> availableWeapons;
    static inline bool rapidFire = false;

    // Level set-up: rapid fire off; all weapon names, less "DesertEagle" when the Magnum
    // ("ShopItem12") is owned, otherwise less "Magnum".
    static void Initialize();
    // A weapon of the class of that name ("AK47", "EnemyWeapon", ..., or "Weapon" for an empty
    // slot); null, logged, for a name that is not a weapon class.
    static std::unique_ptr<Weapon> CreateWeapon(const std::string& aClassName);
    static void ResetToDefaults();
};

}  // namespace rv
