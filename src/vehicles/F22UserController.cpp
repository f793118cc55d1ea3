/*
 * Turns the player's input into rotation, thrust and shots for the jet. Each unpaused frame
 * ControllerUpdate runs the timers down, reads the input, turns the transform, pushes the body
 * toward the wished speed and ends with Weapons. Rotation is set directly while speed goes through
 * physics forces. Getting out cuts the frame short before Weapons. Initialize and Destroy pair up
 * over the on-screen joystick set.
 */
#include "vehicles/F22UserController.h"

#include "camera/CameraManager.h"
#include "combat/ProjectileManager.h"
#include "core/Data.h"
#include "core/GameData.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/RigidbodyConstraints.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "vehicles/F22.h"
#include "vehicles/VehicleGuns.h"
#include "vehicles/VehicleLinks.h"

namespace rv {

RV_COMPONENT_KIND(F22UserController);

void F22UserController::Initialize() {
    f22 = gameObject()->GetComponent<F22>();
    F22* plane = f22.get();
    if (!plane) return;
    // Keeps the heading and drops pitch and roll, so the flight starts level.
    transform().SetRotation(Quaternion::Euler(0.0f, transform().eulerAngles().y, 0.0f));
    if (Rigidbody* body = plane->rigidBody.get()) {
        body->useGravity = false;
        // Physics may not turn the body, because ControllerUpdate sets the rotation itself;
        // getting out lifts this again.
        body->constraints = RigidbodyConstraints::FreezeRotation;
    }
    plane->ActivateRearThrust();
    VehicleGuns::SwitchLoop(plane->f22Data.flyingSound.get(), true);
    VehicleLinks::SwitchStoryJoysticks(VehicleLinks::JoystickSet::Plane);
}

void F22UserController::ControllerUpdate() {
    if (Data::pause) return;
    F22* plane = f22.get();
    if (!plane) return;
    deltaTime = time().deltaTime();
    F22Data& d = plane->f22Data;
    d.currentRof -= deltaTime;
    currentRof2 -= deltaTime;
    if (AudioSource* s = d.flyingSound.get()) s->pitch = multiply;
    if (HasInput()) {
        horAxis = InputAxis("Horizontal");
        verAxis = InputAxis("Vertical");
        horAxisAsBool = InputHeld("Horizontal") || horAxis != 0.0f;
        verAxisAsBool = InputHeld("Vertical") || verAxis != 0.0f;
        primaryFire = InputHeld("Fire1") || InputAxis("Fire1 Joystick Trigger") > 0.0f;
        secondaryFire = InputHeld("Fire2") || InputAxis("Fire2 Joystick Trigger") > 0.0f;
        boost = InputHeld("Jump");
        brake = InputHeld("Crouch");
        use = InputPressed("Use");
    }
    // A released axis dies away at a quarter per frame: roll goes from 1.5 to 0.375 to about 0.09.
    // A held one is set to its full step again just below, whatever the size of its deflection.
    rotX *= 0.25f;
    rotY *= 0.25f;
    if (verAxisAsBool) rotY = verAxis < 0.0f ? -1.0f : 1.0f;
    if (horAxisAsBool) rotX = horAxis < 0.0f ? 1.5f : -1.5f;
    Transform& t = transform();
    // Multiplying on the right turns about the jet's own axes, pitch first and then roll.
    t.SetRotation(t.rotation() * Quaternion::AngleAxis(rotY, Vector3::right()) * Quaternion::AngleAxis(rotX, Vector3::forward()));
    if (Rigidbody* body = plane->rigidBody.get()) {
        const Vector3 v = t.InverseTransformDirection(body->velocity());
        const float m = body->mass;
        const float s = TargetSpeed(maxSpeed, boost, brake);
        // Damps sideways and vertical slip and closes the gap to the wished speed. Scaling by mass
        // makes the acceleration the same for any mass: at 50 with a target of 65 it is 15 * 2 =
        // 30.
        body->AddRelativeForce(Vector3(-v.x * m * 5.0f, -v.y * m * 5.0f, (s - v.z) * m * 2.0f));
    }
    if (use) {
        if (Rigidbody* body = plane->rigidBody.get()) {
            body->drag = 0.5f;
            body->angularDrag = 0.5f;
            body->constraints = RigidbodyConstraints::None;
            body->useGravity = true;
        }
        VehicleGuns::SwitchLoop(d.flyingSound.get(), false);
        plane->DeactivateRearThrust();
        plane->ExitVehicle();
        return;
    }
    Weapons();
}

void F22UserController::Weapons() {
    F22* plane = f22.get();
    F22Data& d = plane->f22Data;
    PhysicsWorld* physics = ProjectileManager::physics();
    if (primaryFire && d.currentRof < 0.0f) {
        d.currentRof = d.rof;
        SceneObject* flash = d.muzzleFlashes[static_cast<size_t>(currentLauncher - 1)].get();
        // Launchers count from 1 and wrap after 4, as 4 % 4 + 1 = 1. The step comes before the
        // flash test, so an empty slot uses up its turn without blocking the next.
        currentLauncher = currentLauncher % 4 + 1;
        SceneObject* camera = CameraManager::activeCamera.get();
        if (flash) {
            Vector3 view = camera ? camera->transform().forward() : transform().forward();
            SceneObject* target = nullptr;
            if (camera && physics) {
                RaycastHit hit;
                if (physics->Raycast(camera->transform().position(), view, hit, VehicleGuns::kAimLength, ProjectileManager::projectileLayerMask))
                    if (SceneObject* o = hit.gameObject(); o && o != gameObject() && !o->transform().IsChildOf(transform())) target = o;
            }
            VehicleGuns::Sound(d.sound, d.barrel.get());
            VehicleGuns::Shoot(d.projectile, flash->transform().position(), view + Vector3(0, 0.05f, 0), target, gameObject());
        }
    } else if (!primaryFire) {
        // With the trigger up the timer rests at 0, and the next frame's countdown takes it below,
        // so a fresh press need not wait out rof.
        d.currentRof = 0.0f;
    }
    if (secondaryFire && currentRof2 < 0.0f) {
        currentRof2 = rof2;
        SceneObject* target = nullptr;
        if (physics) {
            RaycastHit hit;
            // The bomb's target is whatever lies straight below, not what the camera looks at.
            if (physics->Raycast(transform().position(), Vector3::down(), hit, VehicleGuns::kAimLength, ProjectileManager::projectileLayerMask))
                target = hit.gameObject();
        }
        VehicleGuns::Sound(d.sound2, d.barrel.get());
        VehicleGuns::Shoot(d.projectile2, transform().position(), transform().forward(), target, gameObject());
    } else if (!secondaryFire) {
        currentRof2 = 0.0f;
    }
}

void F22UserController::Destroy() {
    // Undoes the plane joysticks chosen in Initialize.
    VehicleLinks::SwitchStoryJoysticks(VehicleLinks::JoystickSet::Normal);
    VehicleInputController::Destroy();
}

}  // namespace rv
