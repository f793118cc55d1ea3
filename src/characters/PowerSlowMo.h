#pragma once
// Slows the game down to 0.3 while held.
#include "characters/PowerTimeScale.h"

namespace rv {

class PowerSlowMo : public PowerTimeScale {
public:
    PowerSlowMo() : PowerTimeScale(0.9f, 1.1f, 0.3f, 1.0f) {}
    const char* ClassName() const override { return "PowerSlowMo"; }
};

}  // namespace rv
