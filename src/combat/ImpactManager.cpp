/*
 * Places hit effects with their sounds and pushes bodies that were struck. Initialize has to run
 * first, since AddImpact takes both its world and the effects' parent from impactHolder. AddImpact
 * reads the "Impacts" entry, has PlaceEffect fetch and position the object, and passes that object
 * to PlayEffectSound as the place the sound comes from. ImpactForce stands apart and uses none of
 * this state.
 */
#include "combat/ImpactManager.h"

#include <charconv>

#include "combat/ImpactData.h"
#include "core/AudioManager.h"
#include "core/Data.h"
#include "core/DestroyOnParticlesDone.h"
#include "core/Dictionary.h"
#include "core/GenericFunctionsScript.h"
#include "core/Loader.h"
#include "core/PoolManager.h"
#include "core/Scripts.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"
#include "core/ArchiveData.h"

namespace rv {

void ImpactManager::Initialize(World& world) {
    SceneObject* holder = world.Find("Effects");
    if (!holder) holder = world.CreateObject("Effects");
    impactHolder = holder;
    PoolManager::CreatePool(world, "Effects/", "Ricochet", 15);
    PoolManager::CreatePool(world, "Effects/", "BloodSplatsLQ", 10);
    PoolManager::CreatePool(world, "Effects/", "VehicleCollision", 3);
}

void ImpactManager::ResetToDefaults() {
    impactCounter = 0;
    impactHolder.reset();
}

SceneObject* ImpactManager::PlaceEffect(World& world, const std::string& aPrefab, const Vector3& aPosition, bool aDelete,
                                        SceneObject* aHolder) {
    // The pool is asked first; the template is loaded only when the pool gives nothing.
    SceneObject* effect = PoolManager::GetObjectFromPool(aPrefab);
    if (!effect) effect = Loader::LoadTemplate(world, "Effects/" + aPrefab + "_Prefab");
    if (!effect) {
        Log::Error("ImpactManager", Str("No effect template Effects/", aPrefab, "_Prefab."));
        return nullptr;
    }
    effect->transform().SetPosition(aPosition);
    if (aDelete) {
        // A pooled effect may still carry its watcher from an earlier use, so that one is set up
        // again instead of adding a second.
        auto* watcher = effect->GetComponent<DestroyOnParticlesDone>();
        if (!watcher) watcher = effect->AddComponent<DestroyOnParticlesDone>();
        // Blood takes the colour chosen in the settings.
        watcher->Initialize(aPrefab, ArchiveData::HasInstance() ? ArchiveData::GetInstance().GetBloodColor() : 0);
    }
    if (aHolder) effect->transform().SetParent(&aHolder->transform(), true);
    return effect;
}

std::string ImpactManager::PickSoundName(const std::string& aSound, Random& aRandom) {
    size_t cut = aSound.rfind('_');
    // A name with no underscore, or with nothing after the last one, is a plain sound name and is
    // returned unchanged.
    if (cut == std::string::npos || cut + 1 >= aSound.size()) return aSound;
    int n = 0;
    const char* first = aSound.data() + cut + 1;
    const char* last = aSound.data() + aSound.size();
    auto [end, error] = std::from_chars(first, last, n);
    // The whole tail must be a number: "Hit_4b" stops at the "b" and is returned as it stands.
    if (error != std::errc() || end != last) return aSound;
    if (n < 2) {
        Log::Warning("ImpactManager", Str("Sound ", aSound, " names no variant (base_N needs N >= 2); played as base1."));
        return aSound.substr(0, cut) + "1";
    }
    // The upper bound is exclusive, so "Hit_4" gives Hit1, Hit2 or Hit3, and "Hit_2" gives Hit1.
    return aSound.substr(0, cut) + std::to_string(aRandom.Range(1, n));
}

void ImpactManager::PlayEffectSound(const std::string& aSound, SceneObject& anObject) {
    if (aSound == "None") return;
    auto* audio = Scripts::audioManager.get();
    if (!audio) return;
    audio->PlaySFX3D("Effects/" + PickSoundName(aSound, anObject.world().random()), &anObject, "Impact");
}

SceneObject* ImpactManager::AddImpact(const std::string& anImpact, const HitData& aHitData, bool aDelete) {
    SceneObject* holder = impactHolder.get();
    if (!holder || !Data::Shared) {
        Log::Error("ImpactManager", Str("AddImpact(", anImpact, ") before Initialize or without content: no effect."));
        return nullptr;
    }
    // Counts requests, not visible effects: an entry without a prefab raises it too.
    impactCounter += 1;
    ImpactData data;
    GenericFunctionsScript::ParseDictionaryToClass(*Data::Shared->Get("Impacts").d()->Get(anImpact).d(), data);
    // "None" is also the struct's default. Returning here skips the sound as well, as there is no
    // object to play it at.
    if (data.prefab == "None") return nullptr;
    SceneObject* effect = PlaceEffect(holder->world(), data.prefab, aHitData.position, aDelete, holder);
    if (effect) PlayEffectSound(data.sound, *effect);
    return effect;
}

void ImpactManager::ImpactForce(Rigidbody& aRigidBody, const Vector3& aDirection, float aStrength) {
    Random& random = aRigidBody.random();
    // Lift grows with mass. With mass 2 and a roll of 0.5 it is 2.7, so direction (1, 0, 0) at
    // strength 1 gives a force of (80, 216, 0).
    float lift = random.Range(0.3f, 1.0f) * aRigidBody.mass + 1.7f;
    aRigidBody.AddForce((aDirection + Vector3::up() * lift) * aStrength * 80.0f);
    // The roll of -20 to 20 gives a turn of 70 to 110 degrees, so a level push spins the body
    // about an axis roughly across its path. aStrength does not affect this torque.
    float turn = static_cast<float>(random.Range(-20, 21)) + 90.0f;
    aRigidBody.AddTorque(Quaternion::AngleAxis(turn, Vector3::up()) * aDirection * 1000.0f);
}

}  // namespace rv
