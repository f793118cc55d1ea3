#pragma once
// Creates the area damage of every burst and dispatches its per-object damage by layer.
#include <cstdint>
#include <string>

#include "core/HitData.h"
#include "core/ProjectileData.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"

namespace rv {

class AreaDamage;
class SceneObject;
class World;

class AreaDamageManager {
public:
    AreaDamageManager() = delete;

    static inline int32_t areaDamageCounter = 0;
    static inline Ref<SceneObject> areaDamageHolder;
    static inline bool areaDamageDebug = false;

    // Finds or creates the holder "Effects".
    static void Initialize(World& world);
    // Null when the set is not in the "AreaDamage" content or nothing is set up (logged).
    static rv::AreaDamage* AddAreaDamage(const std::string& aSet, const Vector3& aPosition, SceneObject* aSender);
    static rv::AreaDamage* AddAreaDamage(const std::string& aSet, const Vector3& aPosition) {
        return AddAreaDamage(aSet, aPosition, nullptr);
    }
    // The receiver an area hit on `anObject` goes to (a vehicle's topmost part with a vehicle on
    // it, otherwise the object itself); null when the sender's own vehicle was hit.
    static SceneObject* ReceiverOf(SceneObject& anObject, const SceneObject* aSender);
    // Damages the receiver `aHitData.gameObject`, chosen by its layer name.
    static void AreaDamage(ProjectileData& aProjectileData, HitData& aHitData);
    static void ResetToDefaults();
};

}  // namespace rv
