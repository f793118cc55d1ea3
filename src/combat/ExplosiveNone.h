#pragma once
// An explosive slot read from an "Explosives" entry "None"; throws like the base.
#include "combat/Explosive.h"

namespace rv {

class ExplosiveNone : public Explosive {
public:
    const char* className() const override { return "ExplosiveNone"; }
};

}  // namespace rv
