#pragma once
// The level's registry of vehicles: builds them by entry name from the "Vehicles" content, turns
// the placed children of a scene group into vehicles, finds the one nearest the hero, and
// switches them all with the mission input.
#include <cstdint>
#include <string>
#include <vector>

#include "core/SpawnData.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"

namespace rv {

class MapIcons;
class SceneObject;
class Vehicle;
class World;

class VehicleManager {
public:
    VehicleManager() = delete;

    enum class TYPES { Unkown = 0, Helicopter = 1, Plane = 2, Turret = 3, Tank = 4, Car = 5 };
    enum class CONTROLLER { Empty = 0, User = 1, AI = 2 };

    static const char* ControllerName(CONTROLLER aController);
    static TYPES TypeFromName(const std::string& aName);
    // The vehicle component class for an entry: "Car" for every car, else the entry's own name.
    static std::string VehicleClassFor(TYPES aType, const std::string& anEntry);
    // The controller class: prefab (or "Car") + controller name + "Controller".
    static std::string ControllerClassFor(TYPES aType, const std::string& aPrefab, CONTROLLER aController);

    static inline int32_t vehicleCounter = 0;
    static inline std::vector<Ref<SceneObject>> vehicles;
    static inline Ref<SceneObject> vehicleHolder;
    static inline int vehicleLayer = 15;
    static inline std::vector<std::string> availableVehicles;
    static inline std::vector<std::string> generatorVehicles;

    // The map: an icon for a new vehicle, named by its entry. Left empty, no icons are made.
    static inline MapIcons* mapIcons = nullptr;

    static void Initialize(World& world);
    // Null (logged, nothing left behind) when the entry, its template or its class is missing.
    static Vehicle* AddVehicle(const std::string& aType, CONTROLLER aController, const SpawnData& aSpawnData,
                               bool aCreateMapIcon = true);
    static void AddVehiclesFromChildren(SceneObject& aParent, CONTROLLER aController, bool aCreateMapIcon = true);
    static SceneObject* GetClosestVehicle(const Vector3& aPosition);
    static bool IsInBounds(SceneObject& anObject, const Vector3& aPosition);
    static void SetVehiclesActive(bool aState);
    static void RemoveVehicle(SceneObject* anObject);
    static void Reset();
    static void Destroy() {}
    static void ResetToDefaults();

    // The entry a placed child stands for: its name without "_Prefab"; empty when the name has
    // no such ending.
    static std::string EntryOfChild(const std::string& aChildName);

private:
    static Vehicle* Attach(SceneObject& anObject, const std::string& anEntry, CONTROLLER aController,
                           const SpawnData& aSpawnData);
};

}  // namespace rv
