#pragma once
// Turns the breakable props and buildings of a level into destructibles: registers the mesh
// objects below scene branches with their "Destructibles" record, keeps the "Debris" node, and
// reaches the parts that react to a destruction (mission, spawners, pick-ups, vehicles, map).
#include <cstdint>
#include <string>
#include <vector>

#include "core/GameLayers.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"

namespace rv {

class Destructible;
class DestructibleMission;
class LevelPickUps;
class LevelSpawners;
class MapIcons;
class SceneObject;
class StandingVehicles;
class World;

class DestructibleManager {
public:
    DestructibleManager() = delete;

    static inline int destructibleLayer = GameLayers::Destructibles;
    static inline int buildingLayer = GameLayers::Buildings;
    static inline Ref<SceneObject> debrisHolder;

    // Installed by the parts that live above; each one left unset is skipped with a log line
    // (the map and the mission's target word quietly).
    static inline DestructibleMission* mission = nullptr;
    // Spawners started and pick-ups dropped at a spot.
    static inline LevelSpawners* spawners = nullptr;
    static inline LevelPickUps* pickUps = nullptr;
    // A vehicle standing on a collapsing building is destroyed.
    static inline StandingVehicles* vehicles = nullptr;
    // The minimap's icon for a registered object.
    static inline MapIcons* mapIcons = nullptr;

    // Finds or creates the node "Debris", sets the layers and installs the destructibles' damage
    // entry for the hit and area-damage dispatchers.
    static void Initialize(World& world);
    static void InstallDamageEntry();
    // Every descendant of `aParent` with a mesh renderer (`aParent` itself excluded); nothing
    // when destructibles are switched off.
    static void AddDestructiblesFromChildren(SceneObject& aParent, const std::string& aType = "Dynamic",
                                             const std::string& anExcludeWildCard = "None",
                                             const std::string& aComponent = "Destructible", bool aReparent = false);
    // The destructible made, or null when switched off, excluded or the component kind is not a
    // destructible (logged).
    static Destructible* AddDestructible(SceneObject& anObject, const std::string& aType = "Dynamic",
                                         const std::string& anExcludeWildCard = "None",
                                         const std::string& aComponent = "Destructible", bool aReparent = false);

    // "Barrel_12" -> "Barrel".
    static std::string NameType(const std::string& anObjectName);
    // The "Destructibles" entry an object of that name type is registered with.
    static std::string ContentType(const std::string& aNameType, const std::string& aType);
    static constexpr const char* kHiddenPackage = "HiddenPackage";
    // The map icon of a registered object; "" for none (a hidden package without the finder).
    static std::string IconFor(SceneObject& anObject, const std::string& aNameType);
    static void ResetToDefaults();
};

}  // namespace rv
