#pragma once
// The hero's SVD: all its behaviour comes from Weapon; the class gives the type its name.
#include "combat/Weapon.h"

namespace rv {

class SVD : public Weapon {
public:
    std::string ClassName() const override { return "SVD"; }
};

}  // namespace rv
