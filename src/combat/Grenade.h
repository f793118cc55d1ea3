#pragma once
// A thrown grenade: a spinning body on a ballistic arc toward the aimed point, exploding where its
// ray ahead meets something or when its fuse runs out, then back to its pool.
#include "core/HitData.h"
#include "core/ProjectileData.h"
#include "platform/math/Ray.h"
#include "platform/scene/Component.h"

namespace rv {

class Rigidbody;

class Grenade : public Component {
public:
    static constexpr float kFuse = 5.0f;
    static constexpr float kMaxRange = 35.0f;

    ProjectileData projectileData;
    HitData hitData;
    uint32_t layerMask = 0;
    Ray ray;
    float deltaTime = 0.0f;
    float lifeTime = kFuse;
    float maxRange = kMaxRange;
    Ref<Rigidbody> body;

    void Initialize(const ProjectileData& aProjectileData, const HitData& aHitData, bool fromPool);
    void Update() override;
    void Explode();
    bool exploded() const { return exploded_; }

private:
    bool exploded_ = false;
    bool fromPool_ = false;
};

}  // namespace rv
