/*
 * Shows an explosion by reading its content entry, placing a pooled effect through ImpactManager,
 * playing its sound and shaking the active camera. Initialize must run first, because AddExplosion
 * takes its world from the holder node and returns null without it. The explosion counter is
 * shared state that Reset and ResetToDefaults set back to zero.
 */
#include "combat/ExplosionManager.h"

#include <algorithm>

#include "camera/CameraData.h"
#include "camera/CameraManager.h"
#include "combat/ExplosionData.h"
#include "combat/ImpactManager.h"
#include "core/Data.h"
#include "core/Dictionary.h"
#include "core/GameData.h"
#include "core/GenericFunctionsScript.h"
#include "core/PoolManager.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/scene/World.h"

namespace rv {

void ExplosionManager::Initialize(World& world) {
    SceneObject* holder = world.Find("Effects");
    if (!holder) holder = world.CreateObject("Effects");
    explosionHolder = holder;
    PoolManager::CreatePool(world, "Effects/", "ExplosionSmall", 15);
    PoolManager::CreatePool(world, "Effects/", "ExplosionDefault", 20);
    // The heaviest effect never runs on touch devices.
    if (!GameData::mobile) PoolManager::CreatePool(world, "Effects/", "ExplosionDeluxe", 30);
}

void ExplosionManager::ResetToDefaults() {
    explosionCounter = 0;
    explosionHolder.reset();
}

// Falls off linearly: shake 2 with range 20 at distance 5 gives (1 - 0.25) * 2 = 1.5. The cap at 1
// keeps the result from turning negative beyond the range.
float ExplosionManager::ShakeAt(float aShake, float aRange, float aDistance) {
    if (!(aRange > 0.0f)) return 0.0f;
    return (1.0f - std::min(1.0f, aDistance / aRange)) * aShake;
}

SceneObject* ExplosionManager::AddExplosion(const std::string& anExplosion, const Vector3& aPosition, bool aDelete) {
    SceneObject* holder = explosionHolder.get();
    if (!holder || !Data::Shared) {
        Log::Error("ExplosionManager", Str("AddExplosion(", anExplosion, ") before Initialize or without content: nothing shown."));
        return nullptr;
    }
    // Counted before the prefab is known, so an entry that shows nothing still counts.
    explosionCounter += 1;
    ExplosionData data;
    GenericFunctionsScript::ParseDictionaryToClass(*Data::Shared->Get("Explosions").d()->Get(anExplosion).d(), data);
    // The deluxe pool is not created on mobile, so the default effect stands in for it.
    if (GameData::mobile && data.prefab == "ExplosionDeluxe") data.prefab = "ExplosionDefault";
    if (data.prefab == "None") return nullptr;
    SceneObject* effect = ImpactManager::PlaceEffect(holder->world(), data.prefab, aPosition, aDelete, nullptr);
    if (!effect) return nullptr;
    ImpactManager::PlayEffectSound(data.sound, *effect);
    if (data.shake > 0.0f) {
        SceneObject* camera = CameraManager::activeCamera.get();
        CameraData* cameraData = CameraManager::activeCameraData();
        if (camera && cameraData) {
            float d = Vector3::Distance(camera->transform().position(), aPosition);
            // Assigned, not added: shakes from several explosions do not sum up, and the latest
            // one sets the value.
            cameraData->shakeIntensity = ShakeAt(data.shake, data.range, d);
        }
    }
    effect->transform().SetParent(&holder->transform(), true);
    return effect;
}

}  // namespace rv
