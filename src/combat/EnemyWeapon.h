#pragma once
// The one gun of an enemy or boss: its type (and content entry) is the owner's `weapon` entry.
#include "combat/Weapon.h"

namespace rv {

class EnemyWeapon : public Weapon {
public:
    std::string ClassName() const override { return "EnemyWeapon"; }

protected:
    std::string TypeFor(const CharacterData& anOwner) const override { return anOwner.weapon; }
};

}  // namespace rv
