#pragma once
// The hero's AK47: all its behaviour comes from Weapon; the class gives the type its name.
#include "combat/Weapon.h"

namespace rv {

class AK47 : public Weapon {
public:
    std::string ClassName() const override { return "AK47"; }
};

}  // namespace rv
