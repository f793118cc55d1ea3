#pragma once
// The hero flying the gunship: as the attack helicopter, "Fire1" the chin gun, "Fire2" the rockets.
#include "vehicles/ApacheUserController.h"

namespace rv {

class HindUserController : public ApacheUserController {};

}  // namespace rv
