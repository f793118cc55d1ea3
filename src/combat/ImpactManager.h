#pragma once
// Shows the small hit effects of bullets (blood, ricochet, sparks) with their sounds, and gives
// the physical kick to bodies that die or break.
#include <cstdint>
#include <string>

#include "core/HitData.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"

namespace rv {

class Random;
class Rigidbody;
class SceneObject;
class World;

class ImpactManager {
public:
    ImpactManager() = delete;

    static inline int32_t impactCounter = 0;
    static inline Ref<SceneObject> impactHolder;

    // The holder "Effects" and the common impact pools.
    static void Initialize(World& world);
    static SceneObject* AddImpact(const std::string& anImpact, const HitData& aHitData, bool aDelete = true);
    static void ImpactForce(Rigidbody& aRigidBody, const Vector3& aDirection, float aStrength);
    static void Reset() { impactCounter = 0; }

    // Effects shared with explosions: an effect object from its pool or template at a point,
    // watched back into its pool when `aDelete`; null (logged) when it does not exist.
    static SceneObject* PlaceEffect(World& world, const std::string& aPrefab, const Vector3& aPosition, bool aDelete,
                                    SceneObject* aHolder);
    // A sound name "base_N" stands for one of base1 .. base(N-1), chosen at random.
    static std::string PickSoundName(const std::string& aSound, Random& aRandom);
    // Plays "Effects/" + the picked name at the object in the sound group "Impact".
    static void PlayEffectSound(const std::string& aSound, SceneObject& anObject);
    static void ResetToDefaults();
};

}  // namespace rv
