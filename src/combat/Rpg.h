#pragma once
// The hero's Rpg: all its behaviour comes from Weapon; the class gives the type its name.
#include "combat/Weapon.h"

namespace rv {

class Rpg : public Weapon {
public:
    std::string ClassName() const override { return "Rpg"; }
};

}  // namespace rv
