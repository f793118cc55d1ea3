#pragma once
// A prop that breaks: takes damage from hits and area bursts, and when its health runs out is
// thrown into the air as debris with an explosion, starts what its record names and counts for
// the mission. DestructibleBuilding changes the way it goes.
#include <string>

#include "combat/DestructibleData.h"
#include "core/HitData.h"
#include "core/ProjectileData.h"
#include "platform/scene/Component.h"

namespace rv {

class Rigidbody;

class Destructible : public Component {
public:
    std::string destructible;
    DestructibleData destructibleData;

    void Initialize(const DestructibleData& aData);
    virtual void InitializeSpecific() {}
    // True exactly when this hit destroyed the object.
    virtual bool Damage(ProjectileData& aProjectileData, HitData& aHitData);
    // Kill with a default shot and hit record.
    virtual void Kill();
    // Breaks the prop; a prop already destroyed stays as it is (it counts for the mission once).
    virtual void Kill(ProjectileData& aProjectileData, HitData& aHitData);

    // The mass a loose prop gets: the record's, or when that is 0 or less the collider volume at
    // density 1 (a body of mass 0 would not move at all), never below kMinimumMass.
    static constexpr float kMinimumMass = 1.0f;
    static float DynamicMass(const Rigidbody& aBody, int32_t aMass);

protected:
    // Start the spawners and drop the pick-ups of the record at the spot.
    void SpawnWhatItLeaves(const Vector3& aPosition);
};

}  // namespace rv
