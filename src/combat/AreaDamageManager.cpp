/*
 * Creates bursts of area damage in the scene and routes the damage they later deal to the objects
 * they touch. A burst becomes a child of the stored holder, so Initialize has to run before
 * AddAreaDamage can make one. ReceiverOf and AreaDamage both go by the object's layer name, and an
 * object on a layer that the dispatch does not name takes no damage.
 */
#include "combat/AreaDamageManager.h"

#include "combat/DamageReceiver.h"
#include "combat/AreaDamage.h"
#include "combat/AreaDamageData.h"
#include "combat/DamageEntries.h"
#include "core/Data.h"
#include "core/Dictionary.h"
#include "core/GenericFunctionsScript.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/scene/Layers.h"
#include "platform/scene/World.h"

namespace rv {

void AreaDamageManager::Initialize(World& world) {
    SceneObject* holder = world.Find("Effects");
    if (!holder) holder = world.CreateObject("Effects");
    areaDamageHolder = holder;
}

void AreaDamageManager::ResetToDefaults() {
    areaDamageCounter = 0;
    areaDamageHolder.reset();
    areaDamageDebug = false;
}

rv::AreaDamage* AreaDamageManager::AddAreaDamage(const std::string& aSet, const Vector3& aPosition, SceneObject* aSender) {
    SceneObject* holder = areaDamageHolder.get();
    if (!holder || !Data::Shared) {
        Log::Error("AreaDamageManager", Str("AddAreaDamage(", aSet, ") before Initialize or without content: no damage."));
        return nullptr;
    }
    // Counted only after the check above, so a refused call uses up no number and the node names
    // stay consecutive.
    areaDamageCounter += 1;
    AreaDamageData data;
    // The entry is read before the lines below because they derive from it. With start 3 and end
    // 15, radius begins at 3 and size, the distance to grow, is 12; sourceDamage and
    // sourceLifeTime keep the full starting values.
    GenericFunctionsScript::ParseDictionaryToClass(*Data::Shared->Get("AreaDamage").d()->Get(aSet).d(), data);
    data.position = aPosition;
    data.sourceDamage = data.damage;
    data.radius = data.start;
    data.size = data.end - data.start;
    data.sourceLifeTime = data.lifeTime;
    SceneObject* node = holder->world().CreateObject(Str("AreaDamage", areaDamageCounter), holder);
    auto* area = node->AddComponent<rv::AreaDamage>();
    area->Initialize(data, aSender);
    return area;
}

// Climbs from the hit part to the root and overwrites the result at each match, so the topmost
// match wins. Going all the way up also finds a sender that sits above the first vehicle.
SceneObject* AreaDamageManager::ReceiverOf(SceneObject& anObject, const SceneObject* aSender) {
    if (Layers::LayerToName(anObject.layer()) != "Vehicles") return &anObject;
    SceneObject* receiver = nullptr;
    for (Transform* t = &anObject.transform(); t; t = t->parent()) {
        SceneObject* part = t->gameObject();
        // A vehicle is not hurt by its own burst.
        if (aSender && part == aSender) return nullptr;
        // With no vehicle entry installed each part matches, which makes the root the receiver.
        if (!DamageEntries::vehicles || DamageEntries::IsVehicle(*part)) receiver = part;
    }
    return receiver;
}

void AreaDamageManager::AreaDamage(ProjectileData& aProjectileData, HitData& aHitData) {
    SceneObject* object = aHitData.gameObject.get();
    if (!object) return;
    const std::string& layer = Layers::LayerToName(object->layer());
    std::string impact;
    if (layer == "Ravozi" || layer == "Enemies") {
        // A corpse waiting for removal has no character any more.
        if (DamageReceiver* receiver = object->GetComponent<DamageReceiver>()) receiver->Damage(aProjectileData, aHitData);
    } else if (layer == "Vehicles") {
        if (SceneObject* receiver = ReceiverOf(*object, aProjectileData.sender.get()))
            DamageEntries::DamageVehicle(*receiver, aProjectileData, aHitData, impact);
    } else if (layer == "Destructibles" || layer == "Buildings") {
        DamageEntries::DamageDestructible(*object, aProjectileData, aHitData, impact);
    } else if (layer == "NPC" || layer == "NPCGood") {
        DamageEntries::DamageSoldier(*object, aProjectileData.damage);
    }
}

}  // namespace rv
