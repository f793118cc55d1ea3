/*
 * Turns the player's virtual axes and buttons into the inputs that Car and CarSound read.
 * Initialize links the car, adds its motor sound and switches to the car joysticks; Destroy undoes
 * the sound and joysticks. In between, ControllerUpdate polls the input system, and a pause leaves
 * the last values standing.
 */
#include "vehicles/CarUserController.h"

#include "core/Data.h"
#include "core/GameData.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "vehicles/Car.h"
#include "vehicles/CarSound.h"
#include "vehicles/VehicleLinks.h"

namespace rv {

RV_COMPONENT_KIND(CarUserController);

void CarUserController::Initialize() {
    car = gameObject()->GetComponent<Car>();
    if (Car* c = car.get()) {
        auto* sound = gameObject()->AddComponent<CarSound>();
        sound->Initialize(*c, *this);
        // The car keeps the link to the sound, and Destroy finds it again through there.
        c->carData.sound = sound;
    }
    VehicleLinks::SwitchStoryJoysticks(VehicleLinks::JoystickSet::Car);
}

void CarUserController::ControllerUpdate() {
    if (Data::pause) return;
    UserInput();
}

void CarUserController::UserInput() {
    InputSystem* system = world().GetSystem<InputSystem>();
    if (!system) return;
    const VirtualInput& in = system->input();
    // A control the current set-up lacks reads as 0 or not held, so the same code serves different
    // input sets.
    auto axis = [&in](const char* name) { return in.AxisExists(name) ? in.GetAxis(name) : 0.0f; };
    auto held = [&in](const char* name) { return in.ButtonExists(name) && in.GetButton(name); };
    horAxis = axis("Horizontal");
    verAxis = axis("Vertical");
    horAxisAsBool = held("Horizontal") || horAxis != 0.0f;
    verAxisAsBool = held("Vertical") || verAxis != 0.0f;
    drift = held("Jump");
    addSpeed = held("Fire2") || axis("Fire2 Joystick Trigger") > 0.0f;
    use = in.ButtonExists("Use") && in.GetButtonDown("Use");
    if (use)
        if (Car* c = car.get()) c->ExitVehicle();
}

void CarUserController::Destroy() {
    VehicleLinks::SwitchStoryJoysticks(VehicleLinks::JoystickSet::Normal);
    if (Car* c = car.get())
        if (CarSound* sound = c->carData.sound.get()) sound->Destroy();
    // The base call comes last because the clean-up above still needs the car link.
    VehicleInputController::Destroy();
}

}  // namespace rv
