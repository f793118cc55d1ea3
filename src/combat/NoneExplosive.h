#pragma once
// No throwable at all: every operation does nothing.
#include "combat/Explosive.h"

namespace rv {

class NoneExplosive : public Explosive {
public:
    const char* className() const override { return "NoneExplosive"; }
    void InitializeSpecific() override {}
    void UpdateEffects() override {}
    void UseExplosive(const HitData&) override {}
};

}  // namespace rv
