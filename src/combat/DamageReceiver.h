#pragma once
// Whatever takes hits on the "Ravozi" and "Enemies" layers: characters now, vehicles and soldiers
// as they come. The hit and area-damage dispatchers find it on the object they hit.
#include <string>

namespace rv {

struct HitData;
struct ProjectileData;

class DamageReceiver {
public:
    virtual ~DamageReceiver() = default;

    // Applies the hit; true when it killed.
    virtual bool Damage(ProjectileData& aProjectileData, HitData& aHitData) = 0;
    // The impact effect for a hit of this strength.
    virtual std::string GetImpactType(float aDamage) const = 0;
    // False once it is dead, so a shot at a body counts as no kill of the hero's.
    virtual bool IsAlive() const = 0;
};

}  // namespace rv
