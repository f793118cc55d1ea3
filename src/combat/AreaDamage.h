#pragma once
// A short-lived growing sphere of damage: each frame it reaches further and hurts less, hitting
// every receiver in reach once and pushing loose bodies up and away.
#include <cstdint>
#include <vector>

#include "combat/AreaDamageData.h"
#include "core/HitData.h"
#include "core/ProjectileData.h"
#include "platform/scene/Component.h"

namespace rv {

class MeshRenderer;
class Rigidbody;

class AreaDamage : public Component {
public:
    // The push comes from this far below the centre, so bodies fly up and out.
    static constexpr float kPushDepth = 7.0f;

    AreaDamageData areaDamageData;
    // Receivers already hit (a vehicle's top object, otherwise the object of the collider).
    std::vector<Ref<SceneObject>> damagedList;
    ProjectileData projectileData;
    HitData hitData;
    uint32_t layerMask = 0;
    // Debug view: a translucent sphere of the current radius.
    Ref<SceneObject> debugSphere;
    Ref<MeshRenderer> debugRenderer;

    void Initialize(const AreaDamageData& anAreaDamageData, SceneObject* aSender);
    void Update() override;
    bool done() const { return done_; }

private:
    bool AlreadyDamaged(const SceneObject* aReceiver) const;
    void Push(Rigidbody& aBody, const Vector3& anObjectPosition);
    void UpdateDebugSphere();
    std::vector<Ref<Rigidbody>> pushedBodies_;
    bool done_ = false;
};

}  // namespace rv
