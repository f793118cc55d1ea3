#pragma once
// Base of every drivable or hostile machine: its record, health and destruction into debris,
// collision damage, the hero getting in and out, falling out of the world, and the choice of
// controller. Kinds (Car, Tank, ...) fill in the "Specific" operations.
#include <string>

#include "core/SpawnData.h"
#include "core/HitData.h"
#include "core/ProjectileData.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "vehicles/VehicleData.h"
#include "vehicles/VehicleInUseData.h"
#include "vehicles/VehicleInputController.h"
#include "vehicles/VehicleManager.h"

namespace rv {

class Rigidbody;

class Vehicle : public Component {
public:
    static constexpr float kDrivenDamageScale = 0.1f;
    static constexpr float kSmokeBelow = 10.0f;
    static constexpr float kFireBelow = 5.0f;
    static constexpr float kFallLimit = -25.0f;
    static constexpr float kOwnCollisionShare = 0.25f;
    static constexpr float kEnemyRunOverDamage = 5.0f;
    static constexpr int kParentClimbLimit = 15;
    static constexpr float kReparentProbeUp = 0.025f;
    static constexpr float kReparentProbeLength = 100.0f;

    bool vehicleActive = false;
    bool allowInput = false;
    Ref<VehicleInputController> controller;
    VehicleInUseData vehicleInUseData;
    VehicleData vehicleData;
    Ref<Rigidbody> rigidBody;
    Vector3 speed;
    Ref<SceneObject> vehicle;
    Ref<SceneObject> boundsObject;
    Ref<SceneObject> spawner;
    SpawnData spawnData;
    VehicleManager::TYPES kind = VehicleManager::TYPES::Unkown;

    void Initialize(const VehicleData& aVehicleData, VehicleManager::CONTROLLER aController, const SpawnData& aSpawnData);
    void AddController(VehicleManager::CONTROLLER aController);

    virtual bool EnterVehicle(VehicleManager::CONTROLLER aController, SceneObject& aDriver);
    virtual void ExitVehicle();
    virtual void InitializeSpecific() {}
    virtual void FixedUpdateSpecific() {}
    virtual void UpdateSpecific() {}
    virtual void EnterVehicleSpecific() {}
    virtual void ExitVehicleSpecific() {}
    virtual void KillSpecific(ProjectileData&, HitData&) {}
    virtual void SetVehicleActive(bool aState) { vehicleActive = aState; }

    // True when the hit destroyed the vehicle.
    bool Damage(ProjectileData& aProjectileData, HitData& aHitData);
    void Kill(ProjectileData& aProjectileData, HitData& aHitData);
    void Kill();
    void Relocate();
    void AddDamageEffect();

    bool inUse() const { return vehicleInUseData.inUse; }
    // The damage and push of a collision: |n . v| x (mass / 1000) / 100 and / 50.
    static float CollisionDamage(const Vector3& aNormal, const Vector3& aRelativeVelocity, float aMass);
    static float CollisionStrength(const Vector3& aNormal, const Vector3& aRelativeVelocity, float aMass);
    // The vehicle a part on the vehicle layer belongs to: up through parents on the same layer.
    static Vehicle* OwnerOfPart(SceneObject& aPart);

    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const Collision& aCollision) override;

private:
    void TakeOwnShare(float aDamage, const HitData& aHitData);
    void MakeDebris(ProjectileData& aProjectileData);
    void ReparentToGround();
};

}  // namespace rv
