/*
 * Registers a controller that adds nothing to VehicleInputController.
 */
#include "vehicles/EmptyVehicleController.h"

#include "platform/scene/ComponentRegistry.h"

namespace rv {

RV_COMPONENT_KIND(EmptyVehicleController);

}  // namespace rv
