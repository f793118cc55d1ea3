#pragma once
// The hero's throwable (in practice the grenade): counts down between throws, spends the saved
// grenade count and launches the throw as a projectile. A plain object owned by the hero.
#include <string>

#include "combat/ExplosiveData.h"
#include "core/HitData.h"
#include "platform/scene/Ref.h"

namespace rv {

class SceneObject;

class Explosive {
public:
    Ref<SceneObject> parent;
    Ref<SceneObject> camera;
    ExplosiveData explosiveData;

    virtual ~Explosive() = default;
    // The class name ("ExplosiveGrenade"); the content key is the part after "Explosive".
    virtual const char* className() const = 0;

    void Initialize(SceneObject* aParent);
    // True when a throw happened this frame.
    bool Update(bool aFire, const HitData& aHitData);
    void Destroy() {}

    virtual void InitializeSpecific() {}
    virtual void UpdateEffects() {}
    virtual void UseExplosive(const HitData& aHitData);
};

}  // namespace rv
