/*
 * Turns scene objects into destructibles by matching their names to records in the "Destructibles"
 * content, and installs the entry through which hits reach them. Initialize comes first, since it
 * sets the layers and the debris holder that the props use. AddDestructible then picks a record,
 * adds the component, initializes it and asks IconFor for a map icon. The icon is chosen at that
 * moment, so the mission has to be set before props are registered if its targets are to be
 * marked.
 */
#include "combat/DestructibleManager.h"

#include <vector>


#include "combat/DamageEntries.h"
#include "combat/Destructible.h"
#include "combat/DestructibleMission.h"
#include "core/MapIcons.h"
#include "core/Data.h"
#include "core/Dictionary.h"
#include "core/EntryError.h"
#include "core/GameData.h"
#include "core/GenericFunctionsScript.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "progress/ShopItemManager.h"

namespace rv {

namespace {

// Content that is not loaded is raised as a missing key, so callers get an exception and not a
// null section.
const Dictionary& DestructiblesSection() {
    if (!Data::Shared) throw EntryError("The given key \"Destructibles\" was not present in the dictionary.");
    return *Data::Shared->Get("Destructibles").d();
}

// An empty part is found in any text, so an empty exclude wildcard matches each name.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Objects without a mesh are passed over but still searched below. The starting object itself is
// not collected.
void CollectMeshObjects(Transform& t, std::vector<Ref<SceneObject>>& out) {
    for (Transform* c : t.children()) {
        if (c->gameObject()->GetComponent<MeshRenderer>()) out.emplace_back(c->gameObject());
        CollectMeshObjects(*c, out);
    }
}

}  // namespace

void DestructibleManager::Initialize(World& world) {
    destructibleLayer = GameLayers::Destructibles;
    buildingLayer = GameLayers::Buildings;
    SceneObject* debris = world.Find("Debris");
    if (!debris) debris = world.CreateObject("Debris");
    debrisHolder = debris;
    InstallDamageEntry();
}

void DestructibleManager::InstallDamageEntry() {
    DamageEntries::destructible = [](SceneObject& anObject, ProjectileData& aProjectileData, HitData& aHitData,
                                     std::string& anImpact) {
        Destructible* d = anObject.GetComponent<Destructible>();
        // The result tells whether the object carries a destructible, not whether the hit
        // destroyed it; the answer from Damage is dropped.
        if (!d) return false;
        anImpact = d->destructibleData.impact;
        d->Damage(aProjectileData, aHitData);
        return true;
    };
}

// "Barrel_03" gives "Barrel". Without an underscore, find returns npos and substr keeps the whole
// name.
std::string DestructibleManager::NameType(const std::string& anObjectName) {
    return anObjectName.substr(0, anObjectName.find('_'));
}

// The object's own name wins over the type passed in, and "Default" is the last resort. "Dynamic"
// is never looked up as a passed type, though an object named so can still match its entry.
std::string DestructibleManager::ContentType(const std::string& aNameType, const std::string& aType) {
    const Dictionary& section = DestructiblesSection();
    if (section.ContainsKey(aNameType)) return aNameType;
    if (aType != "Dynamic" && section.ContainsKey(aType)) return aType;
    return "Default";
}

void DestructibleManager::AddDestructiblesFromChildren(SceneObject& aParent, const std::string& aType,
                                                       const std::string& anExcludeWildCard, const std::string& aComponent,
                                                       bool aReparent) {
    if (!GameData::createDestructibles) return;
    // Registration may re-parent props, so the branch is read before anything changes.
    std::vector<Ref<SceneObject>> found;
    CollectMeshObjects(aParent.transform(), found);
    for (const Ref<SceneObject>& o : found)
        if (SceneObject* object = o.get()) AddDestructible(*object, aType, anExcludeWildCard, aComponent, aReparent);
}

Destructible* DestructibleManager::AddDestructible(SceneObject& anObject, const std::string& aType,
                                                   const std::string& anExcludeWildCard, const std::string& aComponent,
                                                   bool aReparent) {
    if (!GameData::createDestructibles) return nullptr;
    const std::string& name = anObject.name();
    const std::string nameType = NameType(name);
    std::string type = aType;
    std::string component = aComponent;
    // A "Fence_2" inside a building branch becomes a plain prop. It can still get a "Fence"
    // record, because ContentType tries the name first.
    if (aType == "Building" && !Contains(name, "Building")) {
        component = "Destructible";
        type = "Default";
    }
    const std::string contentType = ContentType(nameType, type);
    // The wildcard shuts out only objects that would fall back to "Default"; one with a record of
    // its own is registered even if its name matches.
    if (Contains(name, anExcludeWildCard) && contentType == "Default") return nullptr;

    if (Destructible* existing = anObject.GetComponent<Destructible>()) {
        Log::Warning("DestructibleManager", Str("\"", name, "\" is already a destructible; registered once"));
        return existing;
    }
    DestructibleData data;
    GenericFunctionsScript::ParseDictionaryToClass(*DestructiblesSection().Get(contentType).d(), data);
    // Set after parsing, so these two values stand whatever the entry holds.
    data.type = contentType;
    data.reParent = aReparent;

    Component* made = anObject.AddComponent(component);
    // The component is created by name and may be of another kind. It is then removed at once, so
    // the object is not left with a stray component.
    auto* destructible = dynamic_cast<Destructible*>(made);
    if (!destructible) {
        Log::Error("DestructibleManager", Str("\"", component, "\" is not a destructible kind; \"", name, "\" stays whole"));
        if (made) anObject.world().DestroyImmediate(made);
        return nullptr;
    }
    destructible->Initialize(data);

    // Uses the type from the name, not the record chosen, so a prop on the "Default" record still
    // asks for an icon of its own.
    const std::string icon = IconFor(anObject, nameType);
    if (mapIcons && !icon.empty()) mapIcons->CreateMapIcon(anObject, icon);
    return destructible;
}

std::string DestructibleManager::IconFor(SceneObject& anObject, const std::string& aNameType) {
    const std::string target = mission ? mission->MissionTarget() : "";
    if (!target.empty()) {
        if (aNameType == target) return "Target";
        // These broad targets match part of a name: for "Traffic", "TrafficCar" is marked while
        // "TrafficLight" is not.
        if ((target == "Enemy" || target == "Building" || target == "Traffic") && !Contains(aNameType, "Light") &&
            Contains(aNameType, target))
            return "Target";
        if (target == "Unit" && DamageEntries::IsVehicle(anObject)) return "Target";
    }
    // Hidden packages show on the map only for owners of the package finder.
    if (aNameType == kHiddenPackage) return ShopItemManager::IsBought("ShopItem11") ? kHiddenPackage : "";
    return aNameType;
}

// The pointers are cleared, not deleted. The entry in DamageEntries stays installed here; once
// DamageEntries is reset as well, InstallDamageEntry has to run again before hits reach props.
void DestructibleManager::ResetToDefaults() {
    destructibleLayer = GameLayers::Destructibles;
    buildingLayer = GameLayers::Buildings;
    debrisHolder.reset();
    mission = nullptr;
    spawners = nullptr;
    pickUps = nullptr;
    vehicles = nullptr;
    mapIcons = nullptr;
}

}  // namespace rv
