/*
 * Clears a controller's wishes and reads the player's axes and buttons by name. Each read looks up
 * the world's InputSystem afresh and checks that the name exists, so a controller also runs in a
 * world without input.
 */
#include "vehicles/VehicleInputController.h"

#include "platform/input/InputSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "vehicles/Vehicle.h"

namespace rv {

RV_COMPONENT_KIND(VehicleInputController);

// The type name is kept; only axes and buttons return to rest.
void VehicleInputController::Reset() {
    verAxis = horAxis = 0.0f;
    verAxisAsBool = horAxisAsBool = drift = addSpeed = primaryFire = secondaryFire = use = up = down = false;
}

void VehicleInputController::Destroy() { world().Destroy(this); }

// Looked up on every call, and null if no Vehicle sits on the same object.
Vehicle* VehicleInputController::vehicle() const { return gameObject()->GetComponent<Vehicle>(); }

bool VehicleInputController::HasInput() const { return world().GetSystem<InputSystem>() != nullptr; }

float VehicleInputController::InputAxis(const char* aName) const {
    InputSystem* system = world().GetSystem<InputSystem>();
    if (!system || !system->input().AxisExists(aName)) return 0.0f;
    return system->input().GetAxis(aName);
}

bool VehicleInputController::InputHeld(const char* aName) const {
    InputSystem* system = world().GetSystem<InputSystem>();
    return system && system->input().ButtonExists(aName) && system->input().GetButton(aName);
}

// True only in the frame the button goes down, where InputHeld stays true for as long as it is
// held.
bool VehicleInputController::InputPressed(const char* aName) const {
    InputSystem* system = world().GetSystem<InputSystem>();
    return system && system->input().ButtonExists(aName) && system->input().GetButtonDown(aName);
}

}  // namespace rv
