/*
 * Does nothing and reports itself off even while its button is held.
 */
#pragma once
// No power.
#include "characters/Power.h"

namespace rv {

class PowerNone : public Power {
public:
    const char* ClassName() const override { return "PowerNone"; }
    bool Update(bool) override { return false; }
};

}  // namespace rv
