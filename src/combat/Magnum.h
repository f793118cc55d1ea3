#pragma once
// The hero's Magnum: all its behaviour comes from Weapon; the class gives the type its name.
#include "combat/Weapon.h"

namespace rv {

class Magnum : public Weapon {
public:
    std::string ClassName() const override { return "Magnum"; }
};

}  // namespace rv
