#pragma once
// A guided missile: steers only at a building, the hero or a vehicle, following it as it moves;
// bursts small on a hit, and is destroyed rather than pooled.
#include "combat/Rocket.h"

namespace rv {

class Missile : public Rocket {
public:
    void Destroy() override;

protected:
    const char* TrailPath() const override { return "Effects/MissileTrail_Prefab"; }
    bool WantsToSteer() const override;
    bool TrackAimPoint() override;
    std::string BurstExplosion() const override { return "DefaultSmall"; }
    std::string BurstAreaDamage() const override { return "Small"; }
    void ReleaseTrail() override;
};

}  // namespace rv
