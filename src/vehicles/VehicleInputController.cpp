#include "vehicles/VehicleInputController.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "vehicles/Vehicle.h"

namespace rv {

RV_COMPONENT_KIND(VehicleInputController);

void VehicleInputController::Reset() {
    verAxis = horAxis = 0.0f;
    verAxisAsBool = horAxisAsBool = drift = addSpeed = primaryFire = secondaryFire = use = up = down = false;
}

void VehicleInputController::Destroy() { world().Destroy(this); }

Vehicle* VehicleInputController::vehicle() const { return gameObject()->GetComponent<Vehicle>(); }

}  // namespace rv
