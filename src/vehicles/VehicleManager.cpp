/*
 * Turns "Vehicles" content entries into live vehicles and keeps the list of their objects.
 * AddVehicle loads a template below the holder, so Initialize must have run before it, while
 * AddVehiclesFromChildren uses objects already in the scene. Both end in Attach, which parses the
 * entry, adds the vehicle class by name, initializes it and records the object. The list holds
 * references that can go empty when an object is destroyed elsewhere, so the code that walks it
 * checks each one.
 */
#include "vehicles/VehicleManager.h"

#include <algorithm>

#include "core/Data.h"
#include "core/MapIcons.h"
#include "core/Dictionary.h"
#include "core/EntryError.h"
#include "core/GameData.h"
#include "core/GenericFunctionsScript.h"
#include "core/Loader.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "vehicles/RenderBounds.h"
#include "vehicles/Vehicle.h"

namespace rv {
namespace {

constexpr const char* kLog = "VehicleManager";
constexpr const char* kPrefabSuffix = "_Prefab";

const Dictionary* VehiclesSection() {
    // Null stands for content that is not loaded or has no such section; callers test for it
    // before looking up an entry.
    if (!Data::Shared || !Data::Shared->ContainsKey("Vehicles")) return nullptr;
    return Data::Shared->Get("Vehicles").d().get();
}


}  // namespace

const char* VehicleManager::ControllerName(CONTROLLER aController) {
    switch (aController) {
        case CONTROLLER::User: return "User";
        case CONTROLLER::AI: return "AI";
        case CONTROLLER::Empty: break;
    }
    return "Empty";
}

// The match is exact, including case, and any other name gives Unkown.
VehicleManager::TYPES VehicleManager::TypeFromName(const std::string& aName) {
    if (aName == "Helicopter") return TYPES::Helicopter;
    if (aName == "Plane") return TYPES::Plane;
    if (aName == "Turret") return TYPES::Turret;
    if (aName == "Tank") return TYPES::Tank;
    if (aName == "Car") return TYPES::Car;
    return TYPES::Unkown;
}

std::string VehicleManager::VehicleClassFor(TYPES aType, const std::string& anEntry) {
    // Cars share one class whatever their entry is called, so "TrafficSportsCar" of type Car
    // yields "Car"; an entry of another type needs a class of its own name.
    return aType == TYPES::Car ? "Car" : anEntry;
}

std::string VehicleManager::ControllerClassFor(TYPES aType, const std::string& aPrefab, CONTROLLER aController) {
    // A car with an AI controller gives "CarAIController"; prefab "Tank" with a user gives
    // "TankUserController".
    return Str(aType == TYPES::Car ? std::string("Car") : aPrefab, ControllerName(aController), "Controller");
}

std::string VehicleManager::EntryOfChild(const std::string& aChildName) {
    const std::string suffix = kPrefabSuffix;
    // "Tank_Prefab" gives "Tank", while a bare "_Prefab" gives an empty string. The size test
    // comes first because the unsigned subtraction after it would wrap on a shorter name.
    if (aChildName.size() <= suffix.size() || aChildName.compare(aChildName.size() - suffix.size(), suffix.size(), suffix) != 0)
        return "";
    return aChildName.substr(0, aChildName.size() - suffix.size());
}

void VehicleManager::Initialize(World& world) {
    vehicleCounter = 0;
    vehicles.clear();
    SceneObject* holder = world.Find("Vehicles");
    if (!holder) holder = world.CreateObject("Vehicles");
    vehicleHolder = holder;
    availableVehicles.clear();
    if (const Dictionary* section = VehiclesSection()) availableVehicles = section->Keys();
    generatorVehicles = {"TrafficSportsCar", "Helicopter", "Apache", "Tank", "MammothTank"};
    int layer = Layers::NameToLayer("Vehicles");
    // A project without that layer keeps the value vehicleLayer already has.
    if (layer >= 0) vehicleLayer = layer;
}

Vehicle* VehicleManager::Attach(SceneObject& anObject, const std::string& anEntry, CONTROLLER aController, const SpawnData& aSpawnData) {
    const Dictionary* section = VehiclesSection();
    if (!section || !section->ContainsKey(anEntry)) {
        Log::Error(kLog, Str("No \"Vehicles\" entry ", anEntry, ": no vehicle made."));
        return nullptr;
    }
    VehicleData data;
    GenericFunctionsScript::ParseDictionaryToClass(*section->Get(anEntry).d(), data);
    const std::string className = VehicleClassFor(TypeFromName(data.type), anEntry);
    // The cast gives null both when no component was made and when the class is not a Vehicle.
    auto* v = dynamic_cast<Vehicle*>(anObject.AddComponent(className));
    if (!v) {
        Log::Error(kLog, Str("No vehicle class ", className, " in this build for ", anEntry, ": no vehicle made."));
        return nullptr;
    }
    v->Initialize(data, aController, aSpawnData);
    // The object is listed only after Initialize, so a failed Attach changes neither the list nor
    // the counter, and code run by Initialize does not find the new vehicle in the list yet.
    vehicles.push_back(Ref<SceneObject>(&anObject));
    // RemoveVehicle does not lower this, so it counts vehicles made, not vehicles present.
    ++vehicleCounter;
    return v;
}

Vehicle* VehicleManager::AddVehicle(const std::string& aType, CONTROLLER aController, const SpawnData& aSpawnData, bool aCreateMapIcon) {
    SceneObject* holder = vehicleHolder.get();
    const Dictionary* section = VehiclesSection();
    if (!holder || !section) {
        Log::Error(kLog, Str("AddVehicle(", aType, ") before Initialize: no vehicle made."));
        return nullptr;
    }
    if (!section->ContainsKey(aType)) {
        Log::Error(kLog, Str("No \"Vehicles\" entry ", aType, ": no vehicle made."));
        return nullptr;
    }
    // Parsed here just to learn the prefab's name; Attach parses the entry again for the data the
    // vehicle receives.
    VehicleData data;
    GenericFunctionsScript::ParseDictionaryToClass(*section->Get(aType).d(), data);
    World& world = holder->world();
    const std::string path = Str("Vehicles/", data.prefab, kPrefabSuffix);
    SceneObject* object = Loader::LoadTemplate(world, path, holder);
    if (!object) {
        Log::Error(kLog, Str("No template ", path, " for ", aType, ": no vehicle made."));
        return nullptr;
    }
    Vehicle* v = Attach(*object, aType, aController, aSpawnData);
    if (!v) {
        // Without this the loaded model would stay below the holder with no vehicle on it.
        world.DestroyImmediate(object);
        return nullptr;
    }
    if (aCreateMapIcon && mapIcons) mapIcons->CreateMapIcon(*object, aType);
    return v;
}

void VehicleManager::AddVehiclesFromChildren(SceneObject& aParent, CONTROLLER aController, bool aCreateMapIcon) {
    if (!GameData::createVehicles) return;
    // With AI controllers switched off the vehicles are still made, but the requested controller
    // is replaced by the empty one.
    if (!GameData::AIController) aController = CONTROLLER::Empty;
    const Dictionary* section = VehiclesSection();
    if (!section) {
        Log::Error(kLog, Str("The \"Vehicles\" content is not loaded: the vehicles below ", aParent.name(), " stay scenery."));
        return;
    }
    // The loop runs over a copy of the child list, so changes to the hierarchy during Attach do
    // not disturb it. It goes from the last child to the first, which is also the order in which
    // they are listed.
    std::vector<Transform*> children = aParent.transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        SceneObject& child = *(*it)->gameObject();
        const std::string entry = EntryOfChild(child.name());
        // Children whose names lack the suffix or match no entry are left as they are.
        if (entry.empty() || !section->ContainsKey(entry)) continue;
        SpawnData spawn;
        // The spawn data notes the parent and where the child stands now, taken before Attach can
        // move it.
        spawn.gameObject = &aParent;
        spawn.position = child.transform().position();
        spawn.rotation = child.transform().rotation();
        if (Attach(child, entry, aController, spawn) && aCreateMapIcon && mapIcons) mapIcons->CreateMapIcon(child, entry);
    }
}

bool VehicleManager::IsInBounds(SceneObject& anObject, const Vector3& aPosition) {
    Bounds b;
    if (!RenderBounds::Of(anObject, b)) return false;
    // Only x and z are compared, so a point high above the vehicle still counts as inside. Points
    // exactly on the edge count too, and an object without render bounds contains none.
    return aPosition.x >= b.min().x && aPosition.x <= b.max().x && aPosition.z >= b.min().z && aPosition.z <= b.max().z;
}

SceneObject* VehicleManager::GetClosestVehicle(const Vector3& aPosition) {
    SceneObject* best = nullptr;
    float bestDistance = 0.0f;
    for (const Ref<SceneObject>& ref : vehicles) {
        SceneObject* v = ref.get();
        if (!v || v->isDestroyPending()) continue;
        float d = Vector3::Distance(v->transform().position(), aPosition);
        // At equal distances the vehicle later in the list wins.
        if (!best || d <= bestDistance) best = v, bestDistance = d;
    }
    return best;
}

void VehicleManager::SetVehiclesActive(bool aState) {
    for (const Ref<SceneObject>& ref : vehicles) {
        SceneObject* object = ref.get();
        Vehicle* v = object ? object->GetComponent<Vehicle>() : nullptr;
        if (!v) continue;
        // A vehicle in use only has its controller swapped, to the user's or the empty one; the
        // others are switched on or off themselves.
        if (v->inUse()) v->AddController(aState ? CONTROLLER::User : CONTROLLER::Empty);
        else v->SetVehicleActive(aState);
    }
}

void VehicleManager::RemoveVehicle(SceneObject* anObject) {
    if (!anObject) return;
    // Empty references are swept out in the same pass. The object leaves the list before its
    // destruction is requested, and it is destroyed even if it was never listed.
    std::erase_if(vehicles, [anObject](const Ref<SceneObject>& v) { return !v || v.get() == anObject; });
    anObject->world().Destroy(anObject);
}

// Forgets the vehicles without destroying them; the holder, the counter and the available entries
// stay, unlike in ResetToDefaults.
void VehicleManager::Reset() { vehicles.clear(); }

void VehicleManager::ResetToDefaults() {
    vehicleCounter = 0;
    vehicles.clear();
    vehicleHolder.reset();
    vehicleLayer = 15;
    availableVehicles.clear();
    generatorVehicles.clear();
    mapIcons = nullptr;
}

}  // namespace rv
