/*
 * Runs the hero's throwable from trigger to launch and maps explosive names to objects. Initialize
 * fills explosiveData and has to come before Update, which counts rof down while fire is held.
 * When the countdown runs out, Update calls UseExplosive, which launches the projectile, spends a
 * grenade and plays the sound. The ammo held here and the count saved in the archive are lowered
 * in the same step.
 */
#include "combat/Explosive.h"

#include <algorithm>

#include "camera/CameraManager.h"
#include "combat/ExplosiveGrenade.h"
#include "combat/ExplosiveManager.h"
#include "combat/ExplosiveNone.h"
#include "combat/NoneExplosive.h"
#include "combat/ProjectileManager.h"
#include "core/AudioManager.h"
#include "core/Data.h"
#include "core/Dictionary.h"
#include "core/GenericFunctionsScript.h"
#include "core/Scripts.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "core/ArchiveData.h"
#include "progress/Economy.h"

namespace rv {

void Explosive::Initialize(SceneObject* aParent) {
    parent = aParent;
    // "ExplosiveGrenade" reads the entry "Grenade"; a class not named "Explosive..." has none.
    std::string cls = className();
    // Only a leading "Explosive" is cut, nine letters long; "NoneExplosive" does not start with it
    // and ends up with an empty name.
    std::string name = cls.rfind("Explosive", 0) == 0 ? cls.substr(9) : std::string();
    if (name.empty()) {
        // NoneExplosive: nothing to read, nothing to throw.
        explosiveData = ExplosiveData();
        // The struct's default is 30, so without this zero Update would count down and call
        // UseExplosive.
        explosiveData.ammo = 0;
    } else {
        explosiveData = ExplosiveData();
        GenericFunctionsScript::ParseDictionaryToClass(*Data::Shared->Get("Explosives").d()->Get(name).d(), explosiveData);
        // Set after the parse, so the class name and the entry's rof win over any type or
        // sourceRof in the entry.
        explosiveData.type = name;
        explosiveData.sourceRof = explosiveData.rof;
        // The refill is stored, so the HUD counts down the same grenades the shop shows.
        explosiveData.ammo = ArchiveData::HasInstance() ? Economy::TopUpGrenades() : Economy::kLevelGrenades;
    }
    camera = CameraManager::activeCamera;
    InitializeSpecific();
}

bool Explosive::Update(bool aFire, const HitData& aHitData) {
    SceneObject* owner = parent.get();
    if (aFire && explosiveData.ammo > 0 && owner) {
        // With a sourceRof of 1.0 and frames of 0.25 s, held fire throws on every fourth frame.
        // Time left over past zero is dropped by the reset below.
        explosiveData.rof -= owner->world().time().deltaTime();
        if (explosiveData.rof <= 0.0f) {
            UpdateEffects();
            UseExplosive(aHitData);
            explosiveData.rof = explosiveData.sourceRof;
            return true;
        }
        return false;
    }
    // The next press throws at once.
    explosiveData.rof = 0.0f;
    return false;
}

void Explosive::UseExplosive(const HitData& aHitData) {
    SceneObject* owner = parent.get();
    if (!owner) return;
    const Transform& t = owner->transform();
    Vector3 launch = t.position() + Vector3::up() + t.forward() * 0.3f;
    // The thrower goes along as sender so the throw carries his run.
    ProjectileManager::AddProjectile(explosiveData.type, launch, t.forward(), aHitData, aHitData.gameObject.get(), owner, false);
    if (!explosiveData.unlimitedAmmo) {
        explosiveData.ammo -= 1;
        if (ArchiveData::HasInstance()) {
            ArchiveData& archive = ArchiveData::GetInstance();
            // The clamp keeps the saved count from going below zero when it is already used up.
            archive.SetGrenadeNum(std::max(0, archive.GetGrenadeNum() - 1));
        }
    }
    if (auto* audio = Scripts::audioManager.get())
        audio->PlaySFX3D("Weapons/" + explosiveData.sound, owner, "Weapon");
}

std::string ExplosiveManager::Name(EXPLOSIVES anExplosive) {
    switch (anExplosive) {
        case EXPLOSIVES::Grenade: return "Grenade";
    }
    return "Grenade";
}

// On false, out keeps its old value. "None" is refused here although Create accepts it.
bool ExplosiveManager::Parse(const std::string& aName, EXPLOSIVES& out) {
    if (aName == "Grenade") {
        out = EXPLOSIVES::Grenade;
        return true;
    }
    return false;
}

std::unique_ptr<Explosive> ExplosiveManager::Create(const std::string& aName) {
    if (aName == "Grenade") return std::make_unique<ExplosiveGrenade>();
    if (aName == "None") return std::make_unique<ExplosiveNone>();
    if (aName.empty()) return std::make_unique<NoneExplosive>();
    // An unknown name still yields a usable object, one whose Initialize leaves it with no ammo.
    Log::Error("ExplosiveManager", "No explosive class Explosive" + aName + ": the hero throws nothing.");
    return std::make_unique<NoneExplosive>();
}

}  // namespace rv
