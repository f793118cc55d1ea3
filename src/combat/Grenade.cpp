/*
 * Throws a grenade along an arc and bursts it once. Initialize sets up the body, works out the
 * launch velocity from the aimed point and restarts the fuse; Update then looks ahead along the
 * flight each frame and calls Explode on a hit or when the fuse runs out. The exploded_ flag ends
 * the flight, and Initialize clears it so that a pooled grenade can be thrown again.
 */
#include "combat/Grenade.h"

#include <cmath>

#include "camera/CameraManager.h"
#include "combat/WeaponHolder.h"
#include "combat/AreaDamageManager.h"
#include "combat/ExplosionManager.h"
#include "combat/ProjectileManager.h"
#include "core/Data.h"
#include "core/PoolManager.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"

namespace rv {

RV_COMPONENT_KIND(Grenade);

void Grenade::Initialize(const ProjectileData& aProjectileData, const HitData& aHitData, bool fromPool) {
    projectileData = aProjectileData;
    hitData = aHitData;
    fromPool_ = fromPool;
    exploded_ = false;
    lifeTime = kFuse;
    layerMask = ProjectileManager::projectileLayerMask;
    transform().SetPosition(projectileData.startPosition);
    gameObject()->SetLayer(ProjectileManager::projectileLayer);
    if (!gameObject()->GetComponent<SphereCollider>()) gameObject()->AddComponent<SphereCollider>()->radius = 0.12f;
    auto* rb = gameObject()->AddComponent<Rigidbody>();
    rb->angularDrag = 1.0f;
    body = rb;

    Vector3 aim = transform().position() + Vector3::forward() * maxRange;
    if (SceneObject* camera = CameraManager::activeCamera.get())
        aim = camera->transform().position() + camera->transform().forward() * maxRange;
    // A hit beyond maxRange is ignored, which leaves the aim at the point maxRange straight ahead
    // of the camera.
    if (aHitData.result && aHitData.distance <= maxRange) aim = aHitData.position;

    Vector3 d = aim - transform().position();
    float h = d.y;
    float r = d.magnitude();
    // Making the rise equal to the distance tilts a level throw to 45 degrees. For a target 10
    // away at the same height, h is 0 and r is 10, so the speed is sqrt(10 * 9.81), about 9.9,
    // which lands at 10 without drag.
    d.y = r;
    PhysicsWorld* physics = ProjectileManager::physics();
    float g = physics ? physics->gravity().magnitude() : 9.81f;
    Vector3 velocity = d.normalized() * std::sqrt(std::fabs(h + r) * g);
    // The thrower's own run carries over into the throw.
    if (SceneObject* thrower = projectileData.sender.get())
        if (auto* holder = thrower->GetComponent<WeaponHolder>()) velocity += holder->CarriedVelocity();
    rb->SetVelocity(velocity);
    Vector2 spin = random().InsideUnitCircle() * 100.0f;
    rb->AddRelativeTorque({spin.x, spin.y, 0.0f});
}

void Grenade::Update() {
    if (exploded_ || Data::pause) return;
    deltaTime = time().deltaTime();
    lifeTime -= deltaTime;
    Rigidbody* rb = body.get();
    Vector3 velocity = rb ? rb->velocity() : Vector3::zero();
    PhysicsWorld* physics = ProjectileManager::physics();
    bool hit = false;
    if (physics && velocity.sqrMagnitude() > 0.0f) {
        ray = Ray(transform().position(), velocity.normalized());
        // The ray covers one physics step plus 0.3: at speed 10 and a step of 0.02 s it reaches
        // 0.5. A grenade at rest casts nothing and waits for its fuse.
        hit = physics->Raycast(transform().position(), velocity.normalized(),
                               velocity.magnitude() * time().fixedDeltaTime() + 0.3f, layerMask);
    }
    if (hit || lifeTime <= 0.0f) Explode();
}

void Grenade::Explode() {
    if (exploded_) return;
    exploded_ = true;
    // Read before the object goes back to its pool, because both the effect and the damage need
    // the spot.
    Vector3 at = transform().position();
    ExplosionManager::AddExplosion("Default", at);
    AreaDamageManager::AddAreaDamage("Small", at);
    if (fromPool_) PoolManager::ReturnObjectToPool(projectileData.prefab, gameObject());
    else world().Destroy(gameObject());
}

}  // namespace rv
