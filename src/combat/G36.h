#pragma once
// The hero's G36: all its behaviour comes from Weapon; the class gives the type its name.
#include "combat/Weapon.h"

namespace rv {

class G36 : public Weapon {
public:
    std::string ClassName() const override { return "G36"; }
};

}  // namespace rv
