/*
 * Implements the vehicle interfaces of the character and combat layers and hands them over through
 * static pointers. The adapters keep no state: each finds the Vehicle behind a scene object, or
 * asks VehicleManager, and forwards the call. Connect has to run before those layers can reach a
 * vehicle this way.
 */
#include "vehicles/VehicleWiring.h"

#include "characters/CharacterLinks.h"
#include "characters/CharacterVehicles.h"
#include "combat/DamageEntries.h"
#include "combat/DestructibleManager.h"
#include "combat/StandingVehicles.h"
#include "combat/VehicleDamage.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/scene/SceneObject.h"
#include "vehicles/Vehicle.h"
#include "vehicles/VehicleManager.h"

namespace rv {

namespace {
// The hero's look for a vehicle, getting in, and conjuring his own.
class VehiclesForHero final : public CharacterVehicles {
public:
    SceneObject* ClosestVehicle(const Vector3& aPosition) override { return VehicleManager::GetClosestVehicle(aPosition); }
    bool EnterVehicle(SceneObject& aVehicle, SceneObject& aHero) override {
        Vehicle* v = aVehicle.GetComponent<Vehicle>();
        // A wreck or a vehicle already in use is refused before anything on it changes.
        if (!v || v->vehicleData.destroyed || v->inUse()) return false;
        return v->EnterVehicle(VehicleManager::CONTROLLER::User, aHero);
    }
    std::string VehicleClassName(SceneObject& aVehicle) override {
        Vehicle* v = aVehicle.GetComponent<Vehicle>();
        return v ? v->typeName() : "Vehicle";
    }
    bool AddOwnVehicle(int32_t anIndex, const SpawnData& aSpawn) override {
        const auto& list = VehicleManager::generatorVehicles;
        // With three names listed, 0 to 2 are accepted; -1 and 3 are logged and refused.
        if (anIndex < 0 || anIndex >= static_cast<int32_t>(list.size())) {
            Log::Error("VehicleWiring", Str("No vehicle ", anIndex, " to conjure (", list.size(), " known)"));
            return false;
        }
        Vehicle* v = VehicleManager::AddVehicle(list[static_cast<size_t>(anIndex)], VehicleManager::CONTROLLER::Empty, aSpawn);
        if (!v) return false;
        v->SetVehicleActive(true);
        return true;
    }
};
// Shots and blasts damage the vehicle a hit part belongs to.
class ShotsOnVehicles final : public VehicleDamage {
public:
    bool IsVehicle(SceneObject& anObject) override { return anObject.GetComponent<Vehicle>() != nullptr; }
    bool Damage(SceneObject& anObject, ProjectileData& aProjectileData, HitData& aHitData, std::string& anImpact) override {
        // Looks up the owner of a part, whereas IsVehicle only accepts the object that holds the
        // component itself. Without an owner, anImpact stays as the caller set it.
        Vehicle* v = Vehicle::OwnerOfPart(anObject);
        if (!v) return false;
        anImpact = v->vehicleData.impact.empty() ? "Metal" : v->vehicleData.impact;
        v->Damage(aProjectileData, aHitData);
        return true;
    }
};

// A collapsing building takes the vehicles standing on it.
class VehiclesOnBuildings final : public StandingVehicles {
public:
    void KillVehicle(SceneObject& anObject) override {
        if (Vehicle* v = Vehicle::OwnerOfPart(anObject)) v->Kill();
    }
};
}  // namespace

// The adapters are function statics, so the pointers stay valid after the call. Calling it again
// installs the same objects, which restores the links if they have been cleared.
void VehicleWiring::Connect() {
    static VehiclesForHero vehiclesForHero;
    CharacterLinks::vehicles = &vehiclesForHero;
    static ShotsOnVehicles shotsOnVehicles;
    DamageEntries::vehicles = &shotsOnVehicles;
    static VehiclesOnBuildings vehiclesOnBuildings;
    DestructibleManager::vehicles = &vehiclesOnBuildings;
}

}  // namespace rv
