#pragma once
// The vehicles the hero may get into or conjure, which sit above the characters.
#include <cstdint>
#include <string>

#include "core/SpawnData.h"
#include "platform/math/Vector3.h"

namespace rv {

class SceneObject;

class CharacterVehicles {
public:
    virtual ~CharacterVehicles() = default;

    // The vehicle closest to a point, or null.
    virtual SceneObject* ClosestVehicle(const Vector3& aPosition) = 0;
    // Vehicle.EnterVehicle(User, hero): true when the hero got in.
    virtual bool EnterVehicle(SceneObject& aVehicle, SceneObject& aHero) = 0;
    // The class name of the vehicle component on a vehicle object ("Car", "Tank", ...).
    virtual std::string VehicleClassName(SceneObject& aVehicle) = 0;
    // Builds the player's own vehicle (generator list index) unmanned at a spot and activates it.
    virtual bool AddOwnVehicle(int32_t anIndex, const SpawnData& aSpawn) = 0;
};

}  // namespace rv
