#pragma once
// The hero's DesertEagle: all its behaviour comes from Weapon; the class gives the type its name.
#include "combat/Weapon.h"

namespace rv {

class DesertEagle : public Weapon {
public:
    std::string ClassName() const override { return "DesertEagle"; }
};

}  // namespace rv
