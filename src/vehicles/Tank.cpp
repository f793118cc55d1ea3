/*
 * Drives a tracked vehicle by forces on a rigid body and fires its turret gun. Set-up reads the
 * gun record and finds the gun parts, then builds the hull, which needs the turret. A physics step
 * runs the wheel springs first and applies throttle, steering, grip and drag only while hovering.
 * The frame update turns the resulting speed and spin into track scrolling. Controllers decide
 * when FireGun is called.
 */
#include "vehicles/Tank.h"

#include <algorithm>
#include <cmath>

#include "core/Data.h"
#include "core/Dictionary.h"
#include "core/GenericFunctionsScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "vehicles/KindSettings.h"
#include "vehicles/VehicleGuns.h"

namespace rv {

RV_COMPONENT_KIND(Tank);

namespace {

// Caps the forward speed gap: with a top speed of 50 the gap counts as 30 up to speed 20, then
// shrinks to zero at 50.
constexpr float kMaxThrottleGap = 30.0f;
constexpr float kAxisDeadZone = 0.01f;

// The first renderer of a track (the track object itself or its first child with one).
MeshRenderer* TrackRenderer(SceneObject* aTrack) {
    if (!aTrack) return nullptr;
    if (auto* r = aTrack->GetComponent<MeshRenderer>()) return r;
    auto all = aTrack->GetComponentsInChildren<MeshRenderer>(true);
    return all.empty() ? nullptr : all.front();
}

}  // namespace

void Tank::InitializeSpecific() {
    tankData = TankData();
    KindSettings::Read("TankSettings", vehicleData.typeSetting, gameObject()->name(), tankData);
    tankData.currentRof = tankData.rof;
    // Must come before SetUpHull, which uses the turret for boundsObject and as the place of the
    // aiming sound.
    SetUpWeapons();
    SetUpHull("Vehicles/TankDriving", vehicleData.prefab + "LeftTrack", vehicleData.prefab + "RightTrack", "Vehicles/TankTrack_Material");
}

void Tank::SetUpWeapons() {
    SceneObject& self = *gameObject();
    tankData.turret = VehicleGuns::Part(self, "Tank/TankTurret");
    tankData.barrel = VehicleGuns::Part(self, "Tank/TankTurret/TankTurretBarrel");
    tankData.muzzleFlash1 = VehicleGuns::LoadFlash(VehicleGuns::Part(self, "Tank/TankTurret/TankTurretBarrel/TankMuzzleFlash"),
                                                   tankData.muzzleFlash);
}

void Tank::SetUpHull(const std::string& aDrivingSound, const std::string& aLeftTrack, const std::string& aRightTrack,
                     const std::string& aTrackMaterial) {
    SceneObject& self = *gameObject();
    // Reset before reading because the wheel radius is added to hoverOffset further down; without
    // this a second set-up could add it twice.
    tankCarData = CarData();
    KindSettings::Read("CarSettings", vehicleData.typeSetting, self.name(), tankCarData);
    layerMask = kTankGroundMask;

    Rigidbody* body = self.GetComponent<Rigidbody>();
    if (!body) body = self.AddComponent<Rigidbody>();
    // The body weighs vehicleData.mass, at least 1, while the drive forces scale with
    // tankCarData.mass; changing one alone changes the acceleration.
    body->mass = std::max(1.0f, static_cast<float>(vehicleData.mass));
    rigidBody = body;
    SceneObject* bodyObject = vehicle.get() ? vehicle.get() : &self;
    // gun() is virtual, so a derived tank gets these parts in its own record.
    TankData& data = gun();
    data.rigidBody = body;
    data.collider = bodyObject->GetComponent<Collider>();
    if (data.turret) boundsObject = data.turret;

    data.drivingSound = VehicleGuns::LoopSound(aDrivingSound, bodyObject);
    data.aimingSound = VehicleGuns::LoopSound("Weapons/Aim", data.turret.get() ? data.turret.get() : bodyObject);
    for (MeshCollider* mesh : bodyObject->GetComponentsInChildren<MeshCollider>(true)) mesh->convex = true;
    tank = &self;

    Transform* left = self.transform().FindDeep(aLeftTrack);
    Transform* right = self.transform().FindDeep(aRightTrack);
    tankTrackLeft = left ? left->gameObject() : nullptr;
    tankTrackRight = right ? right->gameObject() : nullptr;
    std::shared_ptr<Material> material;
    if (RenderSystem* render = world().GetSystem<RenderSystem>()) material = render->LoadMaterial(aTrackMaterial);
    trackLeft = TrackRenderer(tankTrackLeft.get());
    trackRight = TrackRenderer(tankTrackRight.get());
    for (MeshRenderer* r : {trackLeft.get(), trackRight.get()})
        if (r && material) {
            r->SetSharedMaterial(material);
            r->material();  // its own copy: each track scrolls on its own
        }

    FindWheels(*bodyObject);
    const float firstRadius = SetUpHoverBody(*body, *bodyObject);
    tankCarData.hoverOffset += firstRadius;
    // Reverse top speed is half the forward one, with a minus sign: 20 gives -10.
    tankCarData.maxSpeedInverse = -0.5f * tankCarData.maxSpeed;
}

// Neither checks nor restarts the rate-of-fire timer; the caller must do that.
bool Tank::FireGun(SceneObject* aSender) {
    SceneObject* flash = tankData.muzzleFlash1.get();
    SceneObject* barrel = tankData.barrel.get();
    if (!flash || !barrel) return false;
    VehicleGuns::Sound(tankData.sound, barrel);
    VehicleGuns::Shoot(tankData.projectile, flash->transform().position(), barrel->transform().forward(), nullptr, aSender);
    VehicleGuns::Flash(flash);
    return true;
}

void Tank::FixedUpdateSpecific() {
    Rigidbody* body = rigidBody.get();
    if (frozen || !body || vehicleData.destroyed || body->isKinematic) return;
    PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
    if (!physics) return;
    const auto [velocity, F, L, w0, verAxis, horAxis, drift, addSpeed] = ReadDriveStep(*body);
    const float m = tankCarData.mass;

    const float g = StepWheels(*body, *physics, tankCarData.strength, tankCarData.damping, tankCarData.hoverOffset, m);
    // Off the ground the throttle, steering, grip and drag below are skipped, and the upside-down
    // timer is not reset.
    if (!hovering) {
        StepAirborne(F, time().fixedDeltaTime());
        return;
    }
    // The force follows the gap to top speed and changes sign beyond it: with 20 as the limit,
    // speed 5 gives 15 and speed 22 gives -2, which holds the tank back.
    if (verAxis > kAxisDeadZone)
        body->AddRelativeForce(Vector3(0.0f, 0.0f, std::min(tankCarData.maxSpeed - F, kMaxThrottleGap) * g * verAxis * m * tankCarData.accelerationGain));
    // verAxis is negative here, hence the leading minus: limit -10, speed 0 and full reverse give
    // -10, a backward push. This side has no cap, so reversing from a forward speed of 25 gives
    // -35.
    if (verAxis < -kAxisDeadZone)
        body->AddRelativeForce(Vector3(0.0f, 0.0f, -(tankCarData.maxSpeedInverse - F) * g * verAxis * m * tankCarData.decelerationGain));
    if (std::fabs(horAxis) > kAxisDeadZone) {
        float torque = g * horAxis * tankCarData.turnGain * m;
        // Reversing turns the other way; a tank turning on the spot creeps back and forth by a
        // hair, which must not flip the turn to and fro.
        if (F < -kReversingSpeed) torque = -torque;
        body->AddRelativeTorque(Vector3(0.0f, torque, 0.0f));
    }
    DampTurn(*body, w0, bodyUpVector, g, tankCarData.turnGain, m, F);
    body->AddRelativeForce(Vector3(-g * L * m * tankCarData.grip, 0.0f, 0.0f));
    // Drag needs an axis of exactly zero; 0.005 lies in the dead zone and gets neither throttle
    // nor drag.
    if (verAxis == 0.0f) body->AddRelativeForce(Vector3(0.0f, 0.0f, -F * tankCarData.drag * m));
    upsideDownTimer = 0.0f;
}

void Tank::UpdateSpecific() {
    if (Data::pause) return;
    Rigidbody* body = rigidBody.get();
    if (!body) return;
    tankCarData.currentSpeed = Vector3::Dot(body->velocity(), transform().forward());
    tankCarData.currentSpeedPerc = tankCarData.maxSpeed > 0.0f ? tankCarData.currentSpeed / tankCarData.maxSpeed : 0.0f;
    const float roll = -tankCarData.currentSpeed * trackSpeedMultiplier;
    const VehicleInputController* input = controller.get();
    // Without steering the spin is left out, so a tank knocked round scrolls both tracks alike.
    const float spin = input && input->horAxis != 0.0f ? body->angularVelocity().y * trackSpeedMultiplier2 : 0.0f;
    // With the default multipliers, speed 10 gives a roll of -0.3; a yaw rate of 0.5 while
    // steering gives 0.15 of spin, moving the left track by -0.45 and the right by -0.15.
    if (MeshRenderer* r = trackLeft.get()) r->material().textureOffset += Vector2(0.0f, roll - spin);
    if (MeshRenderer* r = trackRight.get()) r->material().textureOffset += Vector2(0.0f, roll + spin);
}

void Tank::KillSpecific(ProjectileData&, HitData&) {
    TankData& data = gun();
    VehicleGuns::SwitchLoop(data.drivingSound.get(), false);
    VehicleGuns::SwitchLoop(data.aimingSound.get(), false);
}

}  // namespace rv
