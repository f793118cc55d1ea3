#pragma once
// An enemy gunship: the attack helicopter's cycle of gun bursts, rocket pairs and hover moves.
#include "vehicles/ApacheAIController.h"

namespace rv {

class HindAIController : public ApacheAIController {};

}  // namespace rv
