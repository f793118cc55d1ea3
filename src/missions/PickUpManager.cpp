/*
 * Turns pick-up names into objects in the level and collected objects into rewards. Initialize
 * must come first: it sets the holder that AddPickUp and AddPickUps refuse to work without, and
 * connects the drops of characters and destructibles. Each new object is built from its "PickUps"
 * record, initialized and then registered in pickUps, the list behind Live and SetPickupsActive.
 * When the hero collects one, PickUpReward changes the hero first and then passes a name and value
 * to the notice; the pick-up itself calls Unregister as it goes.
 */
#include "missions/PickUpManager.h"

#include <algorithm>
#include <set>

#include "characters/CharacterLinks.h"
#include "characters/CharacterPickUps.h"
#include "characters/CharacterManager.h"
#include "characters/Gadget.h"
#include "characters/GadgetManager.h"
#include "characters/Jetpack.h"
#include "characters/Ravozi.h"
#include "combat/DestructibleManager.h"
#include "combat/Explosive.h"
#include "combat/WeaponManager.h"
#include "core/Data.h"
#include "core/Dictionary.h"
#include "core/GenericFunctionsScript.h"
#include "core/Loader.h"
#include "core/MapIcons.h"
#include "core/Scripts.h"
#include "missions/PickUp.h"
#include "missions/PickUpData.h"
#include "missions/PickUpNotices.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/core/Random.h"
#include "platform/core/Str.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace rv {
namespace {

void Prune() {
    std::erase_if(PickUpManager::pickUps, [](const Ref<SceneObject>& r) { return !r.alive(); });
}

// Null when the shared content is not loaded or "PickUps" is not a dictionary; callers treat both
// as having no kinds at all.
const Dictionary* PickUpSection() {
    const DicEntry* e = Data::Shared ? Data::Shared->Find("PickUps") : nullptr;
    return e && e->type == EntryType::DICT ? e->d().get() : nullptr;
}

// The battle hook may be unset, which counts as not being in battle.
bool InBattle() { return CharacterManager::battleModeActive && CharacterManager::battleModeActive(); }

// The weapon a "Weapon" pick-up gives: any of the list but its first (the starting pistol).
std::string RandomWeapon(Random& aRandom) {
    const std::vector<std::string>& list = WeaponManager::availableWeapons;
    if (list.size() < 2) return "";
    // The size is the upper bound and must itself never be drawn: a list of four gives index 1, 2
    // or 3.
    std::string name = list[static_cast<size_t>(aRandom.Range(1, static_cast<int>(list.size())))];
    // The swap does not look at the list, so in battle an AK47 can come up even where it is not
    // listed.
    if (name == "Rpg" && InBattle()) name = "AK47";
    return name;
}

// The position of a name is cast straight to the enum, so WeaponNames must keep the enum's order.
// On false, `out` is left unset and must not be read.
bool WeaponByName(const std::string& aName, WeaponManager::WEAPONS& out) {
    const auto& names = WeaponManager::WeaponNames();
    for (size_t k = 0; k < names.size(); ++k)
        if (aName == names[k]) {
            out = static_cast<WeaponManager::WEAPONS>(k);
            return true;
        }
    return false;
}

// The hero's own part of a reward; returns the notice name.
std::string ApplyToHero(Ravozi& hero, const std::string& aType, Random& random) {
    // A type without a branch below leaves the hero as he is and comes back unchanged as the
    // notice name.
    CharacterData& data = hero.characterData;
    if (aType == "HealthBig" || aType == "HealthSmall") {
        // The small one adds 10 but stops at the maximum: 95 of 100 becomes 100, not 105.
        data.health = aType == "HealthBig" ? data.maxHealth : std::min(data.maxHealth, data.health + 10.0f);
        // The HUD's bar and the low-health alarm read the share, so it moves with the health.
        data.healthAsPercentage = data.maxHealth > 0.0f ? data.health / data.maxHealth : 0.0f;
    } else if (aType == "Weapon") {
        std::string name = RandomWeapon(random);
        WeaponManager::WEAPONS w;
        if (!WeaponByName(name, w)) {
            Log::Error("PickUpManager", "No weapon to give: the weapon list has only the starting pistol.");
            return aType;
        }
        hero.AddWeapon(w);
        return name;
    } else if (aType == "Explosive") {
        if (hero.explosive) {
            // The amount comes from the "Grenade" content entry, whichever explosive the hero
            // carries; the pick-up's own value is not used. Without an explosive nothing is added,
            // yet the notice is still given.
            const Dictionary* explosives = Data::Shared->Get("Explosives").d().get();
            hero.explosive->explosiveData.ammo += explosives->Get("Grenade").d()->Get("ammo").i();
        }
    } else if (aType == "Gadget") {
        std::vector<std::string> missing;
        // Collects the gadgets among the first five enum values that the hero lacks, matching by
        // class name, so Name and ClassName must agree. With three of them owned, the draw is
        // between the other two.
        for (int k = 0; k < 5; ++k) {
            std::string name = GadgetManager::Name(static_cast<GadgetManager::GADGETS>(k));
            bool owned = std::any_of(hero.gadgets.begin(), hero.gadgets.end(),
                                     [&](const auto& g) { return g && name == g->ClassName(); });
            if (!owned) missing.push_back(name);
        }
        // With nothing left to give, the hero is unchanged and only the notice name differs.
        if (missing.empty()) return "GadgetBonus";
        std::string name = missing[static_cast<size_t>(random.Range(0, static_cast<int>(missing.size())))];
        hero.AddGadget(name);
        return name;
    } else if (aType == "SkinTommy" || aType == "SkinSonny" || aType == "SkinArnold" || aType == "SkinBruce") {
        // Cuts off "Skin", so "SkinTommy" asks for "Tommy".
        hero.ChangeSkin(aType.substr(4));
    } else if (aType == "JetPack") {
        Jetpack::GrantTo(hero);
    }
    return aType;
}

}  // namespace

namespace {
// A character's death or a destruction drops the level's pick-ups; the magnet gadget pulls the
// cash ones.
class PickUpsForCharacters final : public CharacterPickUps {
public:
    void DropPickUps(const std::vector<std::string>& aList, const Vector3& aPosition) override {
        // AddPickUps erases "Random" from the list it is handed. Working on a copy keeps the
        // caller's list whole for its next drop.
        std::vector<std::string> copy = aList;
        PickUpManager::AddPickUps(aPosition, copy);
    }
    void SetMagnet(bool anOn) override { PickUpManager::pickUpMagnetActive = anOn; }
};
}  // namespace

void PickUpManager::Initialize(World& world) {
    Prune();
    SceneObject* holder = world.Find("PickUps");
    if (!holder) holder = world.CreateObject("PickUps");
    pickupHolder = holder;
    pickUpMagnetActive = false;
    // Being static, the adapter outlives every level, so the raw pointers stored below stay valid
    // and a repeated Initialize sets the same ones again.
    static PickUpsForCharacters pickUpsForCharacters;
    CharacterLinks::pickUps = &pickUpsForCharacters;
    DestructibleManager::pickUps = &pickUpsForCharacters;
}

SceneObject* PickUpManager::AddPickUp(const std::string& aType, const Vector3& aPosition) {
    // Counts requests, not objects: "None" and failed creations raise it too.
    pickUpCounter += 1;
    if (aType == "None") return nullptr;
    SceneObject* holder = pickupHolder.get();
    if (!holder) {
        Log::Error("PickUpManager", Str("AddPickUp(", aType, ") before Initialize: nothing created."));
        return nullptr;
    }
    const Dictionary* section = PickUpSection();
    const DicEntry* entry = section ? section->Find(aType) : nullptr;
    if (!entry || entry->type != EntryType::DICT) {
        Log::Error("PickUpManager", Str("No such pick-up (", aType, ") in SharedData.txt: nothing created."));
        return nullptr;
    }
    PickUpData data;
    GenericFunctionsScript::ParseDictionaryToClass(*entry->d(), data);
    World& world = holder->world();
    std::string path = "PickUps/" + data.prefab + "_Prefab";
    // Made at the origin first: the pick-up measures its own bounds there.
    SceneObject* object = Loader::LoadTemplate(world, path);
    if (!object) {
        Log::Error("PickUpManager", Str("No template ", path, ": pick-up ", aType, " not created."));
        return nullptr;
    }
    // The reward later follows the name cut from the record's prefab, not aType, so a record's key
    // and its prefab need to agree.
    auto* pickUp = object->AddComponent<PickUp>();
    pickUp->Initialize(data, aPosition, false);
    object->transform().SetParent(&holder->transform(), true);
    pickUps.emplace_back(object);
    // The icon goes by the content key, unlike the reward.
    if (mapIcons) mapIcons->CreateMapIcon(*object, aType);
    return object;
}

std::string PickUpManager::GetRandomPickupFromList(const std::vector<std::string>& aList, Random& aRandom) {
    // "None" can be handed straight to AddPickUp, which creates nothing for it.
    if (aList.empty()) return "None";
    return aList[static_cast<size_t>(aRandom.Range(0, static_cast<int>(aList.size())))];
}

std::string PickUpManager::GetRandomPickup(Random& aRandom) {
    const Dictionary* section = PickUpSection();
    if (!section) return "None";
    return GetRandomPickupFromList(section->Keys(), aRandom);
}

void PickUpManager::AddPickUps(const Vector3& aPosition, std::vector<std::string>& aPickups, float aRadius) {
    if (aPickups.empty()) return;
    SceneObject* holder = pickupHolder.get();
    if (!holder) {
        Log::Error("PickUpManager", "AddPickUps before Initialize: nothing created.");
        return;
    }
    Random& random = holder->world().random();
    auto it = std::find(aPickups.begin(), aPickups.end(), "Random");
    if (it != aPickups.end()) {
        aPickups.erase(it);
        // A list of only "Random" leaves nothing to choose from.
        if (aPickups.empty()) return;
        AddPickUp(GetRandomPickupFromList(aPickups, random), aPosition);
        return;
    }
    // A single item lands exactly on the spot; only several are scattered.
    if (aPickups.size() < 2) {
        for (const std::string& name : aPickups) AddPickUp(name, aPosition);
        return;
    }
    for (const std::string& name : aPickups) {
        // The offset lies in the horizontal plane, at most aRadius from the spot. Height is left
        // alone, since each pick-up finds its own ground.
        Vector2 c = random.InsideUnitCircle();
        AddPickUp(name, aPosition + Vector3(c.x * aRadius, 0.0f, c.y * aRadius));
    }
}

// The value goes to the notice alone; what the hero receives depends on the type. Without a
// connected notice the hero's part has already been applied.
void PickUpManager::PickUpReward(SceneObject& anObject, const std::string& aType, const PickUpData& aPickupData) {
    std::string name = aType;
    if (auto* hero = Ravozi::Current()) name = ApplyToHero(*hero, aType, anObject.world().random());
    else Log::Warning("PickUpManager", Str("No hero to take ", aType, ": only the notice is given."));
    if (notices) notices->PickUpNotice(name, aPickupData.value);
    else ReportMissingOnce("The pick-up notice");
}

void PickUpManager::SetPickupsActive(bool aBool) {
    // An inactive pick-up skips its whole Update: it cannot be collected, and its lifetime stands
    // still.
    for (PickUp* p : Live()) p->pickUpActive = aBool;
}

void PickUpManager::Unregister(SceneObject& aPickUp) {
    std::erase_if(pickUps, [&](const Ref<SceneObject>& r) { return !r.alive() || r.get() == &aPickUp; });
}

// Pruning first is what allows each handle to be followed without a check. The result is a
// separate vector, so the registry may change while a caller walks it, but the pointers last only
// as long as their objects.
std::vector<PickUp*> PickUpManager::Live() {
    Prune();
    std::vector<PickUp*> out;
    for (const Ref<SceneObject>& r : pickUps)
        if (PickUp* p = r->GetComponent<PickUp>()) out.push_back(p);
    return out;
}

void PickUpManager::ReportMissingOnce(const std::string& aWhat) {
    // insert reports true only for a text not seen before, so each one is logged once until
    // ResetToDefaults clears the set.
    if (reported_.insert(aWhat).second) Log::Error("PickUpManager", Str(aWhat, " is not connected: skipped."));
}

Camera* PickUpManager::FacingCamera(World& world) {
    const int64_t frame = static_cast<int64_t>(world.time().frameCount());
    // The world is part of the key because two worlds can share a frame number. A search that
    // finds no camera is remembered for the frame as well.
    if (facingCameraWorld_ != &world || facingCameraFrame_ != frame) {
        facingCamera_ = Camera::main(world);
        facingCameraFrame_ = frame;
        facingCameraWorld_ = &world;
    }
    return facingCamera_.get();
}

// Only the registry is forgotten: the objects stay in the scene, and the holder and connections
// remain for further drops.
void PickUpManager::Reset() {
    pickUpCounter = 0;
    pickUps.clear();
}

void PickUpManager::ResetToDefaults() {
    Reset();
    pickupHolder.reset();
    pickUpMagnetActive = false;
    notices = nullptr;
    mapIcons = nullptr;
    reported_.clear();
    facingCamera_.reset();
    // No real frame matches -1 and no world matches null, so the next FacingCamera call searches
    // anew.
    facingCameraFrame_ = -1;
    facingCameraWorld_ = nullptr;
}

}  // namespace rv
