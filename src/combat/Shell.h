#pragma once
// A lobbed shell: a physical body launched at 45 degrees so that it comes down on its target (or
// 100 units below itself), facing its flight, bursting where its ray ahead meets something.
#include <string>

#include "combat/Projectile.h"

namespace rv {

class Rigidbody;

class Shell : public Projectile {
public:
    static constexpr float kLaunchScatter = 12.0f;
    static constexpr float kDropWithoutTarget = 100.0f;

    Ref<SceneObject> trail;
    Ref<Rigidbody> body;
    Vector3 previousPosition;

    void InitializeSpecific() override;
    void FixedUpdate() override;
    void Destroy() override;
    // Launch velocity from `anOrigin` that lands on `anAim` from a 45 degree start, under `aGravity`.
    static Vector3 LaunchVelocity(const Vector3& anOrigin, const Vector3& anAim, float aGravity);

protected:
    void FrameStep(float dt) override;
    // Body, collider and trail; then the launch itself.
    void SetUpBody();
    virtual void Launch();
    virtual std::string BurstExplosion() const { return "Default"; }
    virtual std::string BurstAreaDamage() const { return "Small"; }
    float gravity() const;
};

}  // namespace rv
