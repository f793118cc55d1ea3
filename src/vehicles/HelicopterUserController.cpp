/*
 * Turns the player's input into control fields, aim and shots for a Helicopter on the same object.
 * Initialize puts the body into flight: level, without gravity, rotation frozen; GetOut undoes
 * this. Between them ControllerUpdate runs each frame, reading input first, then leaving or
 * aiming, and firing last, so a shot uses the aim just set.
 */
#include "vehicles/HelicopterUserController.h"

#include "camera/CameraManager.h"
#include "core/Data.h"
#include "core/GameData.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/RigidbodyConstraints.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "vehicles/Helicopter.h"
#include "vehicles/VehicleGuns.h"

namespace rv {

RV_COMPONENT_KIND(HelicopterUserController);

void HelicopterUserController::Initialize() {
    helicopter = gameObject()->GetComponent<Helicopter>();
    Helicopter* h = helicopter.get();
    if (!h) return;
    transform().SetRotation(Quaternion::Euler(0.0f, transform().eulerAngles().y, 0.0f));
    if (Rigidbody* body = h->rigidBody.get()) {
        body->useGravity = false;
        // Physics can't tip or spin the body now; yaw comes from ControllerUpdate alone.
        body->constraints = RigidbodyConstraints::FreezeRotation;
    }
    VehicleGuns::SwitchLoop(h->flight().rotorSound.get(), true);
    continuesX = !GameData::mobile;
}

void HelicopterUserController::ControllerUpdate() {
    if (Data::pause) return;
    Helicopter* h = helicopter.get();
    if (!h) return;
    deltaTime = time().deltaTime();
    if (HasInput()) {
        horAxis = InputAxis("Horizontal");
        verAxis = InputAxis("Vertical");
        up = InputHeld("Jump");
        down = InputHeld("Crouch");
        primaryFire = InputHeld("Fire1") || InputAxis("Fire1 Joystick Trigger") > 0.0f;
        // Crouch blocks the Fire2 button but not the joystick trigger, so down has to be read
        // before this line.
        secondaryFire = (InputHeld("Fire2") && !down) || InputAxis("Fire2 Joystick Trigger") > 0.0f;
        use = InputPressed("Use");
        const float x = InputAxis("Mouse X");
        if (continuesX) {
            if (x != 0.0f) transform().Rotate(Vector3::up(), x, Space::World);
        } else if (x == 0.0f) {
            // While the axis rests, the current yaw is kept as the centre that the next deflection
            // is measured from.
            storedY = transform().eulerAngles().y;
        } else {
            // The axis acts as an offset from storedY, not as a turning speed. With storedY and
            // yaw at 90 and x at 0.5, the goal is 90 + 0.5 * 25 = 102.5, and the first step asks
            // for 90 + 0.7 * 12.5 = 98.75 degrees.
            const float yaw = Mathf::LerpAngle(transform().eulerAngles().y, storedY + x * maxAngle, lerpFactor);
            if (Rigidbody* body = h->rigidBody.get()) body->MoveRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
        }
    }
    if (use) {
        GetOut();
        return;
    }
    // Grows with the camera's distance: a camera 12 m away gives 15, and with no active camera it
    // stays 3.
    float ahead = 3.0f;
    if (SceneObject* camera = CameraManager::activeCamera.get())
        ahead += Vector3::Distance(camera->transform().position(), transform().position());
    SceneObject* hit = nullptr;
    VehicleGuns::CameraAim(*gameObject(), ahead, aimPoint, hit);
    h->Aim(aimPoint);
    Weapons();
}

void HelicopterUserController::Weapons() {
    HelicopterData& d = helicopter->flight();
    if (!VehicleGuns::TriggerTimer(primaryFire, d.currentRof, d.rof, deltaTime)) return;
    ++currentBarrel;
    // The count rises before the choice, so the first shot (1, odd) uses muzzleFlash2 and the
    // second muzzleFlash1. A missing flash loses its shot, yet the turn still passes to the other
    // side.
    SceneObject* flash = currentBarrel % 2 == 0 ? d.muzzleFlash1.get() : d.muzzleFlash2.get();
    if (!flash) return;
    VehicleGuns::Sound(d.sound, d.barrel.get());
    VehicleGuns::Shoot(d.projectile, flash->transform().position(), flash->transform().forward(), nullptr, gameObject());
    VehicleGuns::Flash(flash);
}

void HelicopterUserController::GetOut() {
    Helicopter* h = helicopter.get();
    if (Rigidbody* body = h->rigidBody.get()) {
        body->constraints = RigidbodyConstraints::None;
        body->useGravity = true;
    }
    h->flight().rotorSpeed = 0.0f;
    VehicleGuns::SwitchLoop(h->flight().rotorSound.get(), false);
    h->ExitVehicle();
}

}  // namespace rv
