#pragma once
// A rocket: flies straight and spins, or, fired at an aimed object, starts with a random tilt and
// steers toward the aim point, bursting on a hit or as soon as it starts to move away from it.
#include <string>

#include "combat/Projectile.h"

namespace rv {

class Rocket : public Projectile {
public:
    static constexpr float kSteerRate = 5.0f;
    static constexpr float kSpinDegreesPerSecond = 45.0f;

    bool homeTo = false;
    float minDistance = 500.0f;
    Ref<SceneObject> trail;

    void InitializeSpecific() override;
    void Destroy() override;

protected:
    void FrameStep(float dt) override;
    // What the kinds change.
    virtual const char* TrailPath() const { return "Effects/RocketTrail_Prefab"; }
    virtual bool WantsToSteer() const;
    // Called each steering frame before turning; false stops the flight (it burst).
    virtual bool TrackAimPoint();
    virtual std::string BurstExplosion() const { return projectileData.explosion; }
    virtual std::string BurstAreaDamage() const { return projectileData.areaDamage; }
    virtual void ReleaseTrail();
    void Burst();
    void Steer(float dt);
};

}  // namespace rv
