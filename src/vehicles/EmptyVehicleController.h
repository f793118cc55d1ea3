#pragma once
// The controller of a vehicle nobody steers: every wish stays at rest.
#include "vehicles/VehicleInputController.h"

namespace rv {

class EmptyVehicleController : public VehicleInputController {};

}  // namespace rv
