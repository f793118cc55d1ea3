#pragma once
// The hero's SSG3000: all its behaviour comes from Weapon; the class gives the type its name.
#include "combat/Weapon.h"

namespace rv {

class SSG3000 : public Weapon {
public:
    std::string ClassName() const override { return "SSG3000"; }
};

}  // namespace rv
