#pragma once
// The hand grenade.
#include "combat/Explosive.h"

namespace rv {

class ExplosiveGrenade : public Explosive {
public:
    const char* className() const override { return "ExplosiveGrenade"; }
};

}  // namespace rv
