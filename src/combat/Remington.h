#pragma once
// The hero's Remington: all its behaviour comes from Weapon; the class gives the type its name.
#include "combat/Weapon.h"

namespace rv {

class Remington : public Weapon {
public:
    std::string ClassName() const override { return "Remington"; }
};

}  // namespace rv
