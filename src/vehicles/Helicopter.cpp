/*
 * Builds the helicopter's record, parts and physics body, then flies it from its controller's
 * axes. Each unpaused frame UpdateSpecific turns the rotors, adds the force from FlightForce and
 * tilts the hull by Tilt. Both work from the velocity in the vehicle's own axes. Flight code
 * reaches the record through flight(), so a derived kind can supply another one.
 */
#include "vehicles/Helicopter.h"

#include <algorithm>
#include <cmath>

#include "core/Data.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "vehicles/EmptyVehicleController.h"
#include "vehicles/KindSettings.h"
#include "vehicles/VehicleGuns.h"

namespace rv {

RV_COMPONENT_KIND(Helicopter);

void Helicopter::InitializeSpecific() {
    // Starting from a fresh record keeps nothing from an earlier set-up. The settings must be read
    // before SetUpParts, which needs the muzzle flash name, and the first shot waits a full rof.
    helicopterData = HelicopterData();
    KindSettings::Read("HelicopterSettings", vehicleData.typeSetting, gameObject()->name(), helicopterData);
    helicopterData.currentRof = helicopterData.rof;
    SetUpParts();
    SetUpBody("Vehicles/HelicopterLoop");
}

void Helicopter::SetUpParts() {
    SceneObject& self = *gameObject();
    HelicopterData& d = helicopterData;
    d.body = VehicleGuns::Part(self, "Helicopter");
    d.barrel = VehicleGuns::Part(self, "Helicopter/HelicopterGuns");
    d.mainRotor = VehicleGuns::Part(self, "Helicopter/HelicopterMainRotor");
    d.tailRotor = VehicleGuns::Part(self, "Helicopter/HelicopterTailRotor");
    d.muzzleFlash1 = VehicleGuns::LoadFlash(VehicleGuns::Part(self, "Helicopter/HelicopterGuns/HelicopterMuzzleFlash1"), d.muzzleFlash);
    d.muzzleFlash2 = VehicleGuns::LoadFlash(VehicleGuns::Part(self, "Helicopter/HelicopterGuns/HelicopterMuzzleFlash2"), d.muzzleFlash);
}

void Helicopter::SetUpBody(const char* aRotorSound) {
    SceneObject& self = *gameObject();
    HelicopterData& d = flight();
    Rigidbody* body = self.GetComponent<Rigidbody>();
    if (!body) body = self.AddComponent<Rigidbody>();
    // At least 1, since FlightForce scales with mass and would give no push at 0.
    body->mass = std::max(1.0f, static_cast<float>(vehicleData.mass));
    body->interpolation = static_cast<int>(RigidbodyInterpolation::Interpolate);
    d.rigidBody = body;
    rigidBody = body;
    SceneObject* bodyObject = vehicle.get() ? vehicle.get() : &self;
    d.collider = bodyObject->GetComponent<Collider>();
    for (MeshCollider* mesh : bodyObject->GetComponentsInChildren<MeshCollider>(true)) mesh->convex = true;
    d.rotorSound = VehicleGuns::LoopSound(aRotorSound, bodyObject);
}

// Each held axis pulls toward maxSpeed while drag pulls toward rest, so speed settles where the
// two balance. With the default values, full forward balances at (50 - v) * 1.4 = v * 0.9, about
// 30 rather than 50. Up and down held together cancel their targets and only brake the climb.
Vector3 Helicopter::FlightForce(const Vector3& v, float m, float aHorAxis, float aVerAxis, bool anUp, bool aDown) const {
    Vector3 f;
    if (aHorAxis > 0.0f) f.x += (maxSpeed - v.x) * aHorAxis * m * accelerationMultiplier.x;
    if (aHorAxis < 0.0f) f.x -= (-maxSpeed - v.x) * aHorAxis * m * accelerationMultiplier.x;
    if (anUp) f.y += (maxSpeed - v.y) * m * accelerationMultiplier.y;
    if (aDown) f.y += (-maxSpeed - v.y) * m * accelerationMultiplier.y;
    if (aVerAxis > 0.0f) f.z += (maxSpeed - v.z) * aVerAxis * m * accelerationMultiplier.z;
    if (aVerAxis < 0.0f) f.z -= (-maxSpeed - v.z) * aVerAxis * m * accelerationMultiplier.z;
    f.x -= v.x * dragMultiplier.x * m;
    f.y -= v.y * dragMultiplier.y * m;
    f.z -= v.z * dragMultiplier.z * m;
    return f;
}

// At half of maxSpeed forward, the pitch is 0.5 * 25 = 12.5 degrees. A maxSpeed of 0 gives no tilt
// instead of a division by zero.
Vector3 Helicopter::Tilt(const Vector3& v, float aYaw) const {
    const float pitch = std::min(1.0f, maxSpeed > 0.0f ? v.z / maxSpeed : 0.0f) * maxPitchAngle;
    const float roll = std::max(-1.0f, maxSpeed > 0.0f ? -v.x / maxSpeed : 0.0f) * maxRollAngle;
    return {pitch, aYaw, roll};
}

// The flashes turn first because the barrel then copies the first one's new pitch; its local yaw
// and roll stay 0.
void Helicopter::Aim(const Vector3& aPoint) {
    HelicopterData& d = flight();
    for (SceneObject* flash : {d.muzzleFlash1.get(), d.muzzleFlash2.get()})
        if (flash) flash->transform().LookAt(aPoint);
    if (SceneObject* barrel = d.barrel.get(); barrel && d.muzzleFlash1)
        barrel->transform().SetLocalEulerAngles({d.muzzleFlash1->transform().eulerAngles().x, 0.0f, 0.0f});
}

void Helicopter::UpdateSpecific() {
    if (Data::pause) return;
    HelicopterData& d = flight();
    const float dt = time().deltaTime();
    // Ahead of the body and destroyed checks, so the rotors turn by rotorSpeed even on a wreck.
    if (SceneObject* rotor = d.mainRotor.get()) rotor->transform().Rotate(Vector3::up(), d.rotorSpeed * dt, Space::Self);
    if (SceneObject* rotor = d.tailRotor.get()) rotor->transform().Rotate(Vector3::right(), 2.0f * d.rotorSpeed * dt, Space::Self);
    Rigidbody* body = rigidBody.get();
    if (!body || vehicleData.destroyed) return;
    const VehicleInputController* input = controller.get();
    const Vector3 local = transform().InverseTransformDirection(body->velocity());
    body->AddRelativeForce(FlightForce(local, body->mass, input ? input->horAxis : 0.0f, input ? input->verAxis : 0.0f, input && input->up,
                                       input && input->down));
    // Tilts only the hull part and keeps its yaw, so the vehicle's own axes, in which the forces
    // are reckoned, do not lean with it.
    if (SceneObject* hull = d.body.get()) hull->transform().SetLocalEulerAngles(Tilt(local, hull->transform().localEulerAngles().y));
    // An EmptyVehicleController counts as nobody flying, which leaves rotor sound and speed as
    // they are.
    const bool flown = input && dynamic_cast<const EmptyVehicleController*>(input) == nullptr;
    if (!flown) return;
    // Pitch starts at 0.6 and reaches its cap of 1 at a speed of 20 with the default maxSpeed.
    if (AudioSource* rotor = d.rotorSound.get()) rotor->pitch = std::min(1.0f, local.magnitude() / maxSpeed + 0.6f);
    if (input->type == "User") d.rotorSpeed = kPlayerRotorSpeed;
}

void Helicopter::EnterVehicleSpecific() {
    if (SceneObject* hull = flight().body.get()) hull->transform().SetLocalRotation(Quaternion::identity());
}

}  // namespace rv
