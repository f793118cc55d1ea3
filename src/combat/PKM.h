#pragma once
// The hero's PKM: all its behaviour comes from Weapon; the class gives the type its name.
#include "combat/Weapon.h"

namespace rv {

class PKM : public Weapon {
public:
    std::string ClassName() const override { return "PKM"; }
};

}  // namespace rv
