#include "vehicles/EmptyVehicleController.h"

#include "platform/scene/ComponentRegistry.h"

namespace rv {

RV_REGISTER_COMPONENT(EmptyVehicleController);

}  // namespace rv
