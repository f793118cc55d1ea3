#pragma once
// Base of every flying shot: placed ahead of the muzzle, it casts a ray ahead of itself each frame,
// hands what it hits to the hit dispatcher and then goes back to its pool. Its flight behaviour is
// the plain bullet's; rockets, missiles, shells and bombs change it.
#include <cstdint>

#include "core/HitData.h"
#include "core/ProjectileData.h"
#include "platform/math/Ray.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Component.h"

namespace rv {

class Projectile : public Component {
public:
    ProjectileData projectileData;
    HitData hitData;
    uint32_t layerMask = 0;
    RaycastHit rayCastHit;
    Ray ray;
    // The shot is friendly and cannot hurt the hero.
    bool isFriendHurt = false;

    void Initialize(const ProjectileData& aProjectileData, bool isFriendly, bool fromPool);
    virtual void InitializeSpecific() {}
    void Update() override;
    // Ends the flight once; later calls do nothing.
    virtual void Destroy();
    bool finished() const { return finished_; }

protected:
    // One frame of flight, called only while not paused and not finished.
    virtual void FrameStep(float dt);
    // A ray ahead along `direction`. The first frame sweeps from the muzzle, so targets between
    // the muzzle and the spawn point are not skipped.
    bool CastAhead(float length);
    // Converts and dispatches the last cast's hit.
    void DamageLastHit();
    // Position, life and strength bookkeeping; true when the life has run out.
    bool AgeLife(float dt);
    void StopSound();
    // Back to the pool the object came from, or destroyed when it was loaded from its template.
    void ReleaseObject();
    // Flight direction of models that fly along their local up axis.
    void FaceDirection(const Vector3& aDirection);

    bool finished_ = false;
    bool firstFrame_ = true;
    bool fromPool_ = false;
};

}  // namespace rv
