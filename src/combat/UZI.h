#pragma once
// The hero's UZI: all its behaviour comes from Weapon; the class gives the type its name.
#include "combat/Weapon.h"

namespace rv {

class UZI : public Weapon {
public:
    std::string ClassName() const override { return "UZI"; }
};

}  // namespace rv
