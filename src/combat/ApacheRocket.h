#pragma once
// The attack helicopter's rocket: flies straight with a slight drop and bursts small on a hit.
#include "combat/Projectile.h"

namespace rv {

class ApacheRocket : public Projectile {
public:
    static constexpr float kDropDegreesPerFrame = 0.15f;
    Ref<SceneObject> trail;

    void InitializeSpecific() override;
    void Destroy() override;

protected:
    void FrameStep(float dt) override;
};

}  // namespace rv
