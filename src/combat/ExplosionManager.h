#pragma once
// Shows the explosion of every burst: its pooled effect, its sound and a camera shake that fades
// with the camera's distance.
#include <cstdint>
#include <string>

#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"

namespace rv {

class SceneObject;
class World;

class ExplosionManager {
public:
    ExplosionManager() = delete;

    static inline int32_t explosionCounter = 0;
    static inline Ref<SceneObject> explosionHolder;

    // The holder "Effects" and the explosion pools (the deluxe one on desktop builds only).
    static void Initialize(World& world);
    static SceneObject* AddExplosion(const std::string& anExplosion, const Vector3& aPosition, bool aDelete = true);
    static void Reset() { explosionCounter = 0; }
    // Shake for a camera `aDistance` away: full at the centre, none from `aRange` on (and none
    // for a range of 0 or less).
    static float ShakeAt(float aShake, float aRange, float aDistance);
    static void ResetToDefaults();
};

}  // namespace rv
