#pragma once
// One weapon of the menu hero's showcase: the animator trigger that poses the hero with it and
// the weapon's display name (matched against a shop item's "Name").
#include <string>

namespace rv {

struct WeaponItem {
    std::string animatorName;
    std::string weaponName;
};

}  // namespace rv
