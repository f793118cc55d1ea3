#pragma once
// The jet's missile: flies as a guided missile.
#include "combat/Missile.h"

namespace rv {

class F22Missile : public Missile {};

}  // namespace rv
