#pragma once
// Speeds the game up to three times while held.
#include "characters/PowerTimeScale.h"

namespace rv {

class PowerFastMo : public PowerTimeScale {
public:
    PowerFastMo() : PowerTimeScale(1.1f, 0.9f, 1.0f, 3.0f) {}
    const char* ClassName() const override { return "PowerFastMo"; }
};

}  // namespace rv
