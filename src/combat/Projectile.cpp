/*
 * Flies a projectile in a straight line and deals its damage on the first thing hit. Initialize
 * resets the state for each launch, and Update runs one FrameStep per unpaused frame: cast ahead,
 * then either damage and end, or move and age. Destroy ends the flight once, stops the sound and
 * gives the object back to its pool or the world.
 */
#include "combat/Projectile.h"

#include "combat/DefaultBullet.h"
#include "combat/ProjectileManager.h"
#include "core/AudioManager.h"
#include "core/Data.h"
#include "core/PoolManager.h"
#include "core/Scripts.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"

namespace rv {

RV_COMPONENT_KIND(Projectile);
RV_COMPONENT_KIND(DefaultBullet);

void Projectile::Initialize(const ProjectileData& aProjectileData, bool isFriendly, bool fromPool) {
    projectileData = aProjectileData;
    isFriendHurt = isFriendly;
    fromPool_ = fromPool;
    finished_ = false;
    firstFrame_ = true;
    layerMask = ProjectileManager::projectileLayerMask;
    hitData = HitData();
    const ProjectileData& d = projectileData;
    transform().SetPosition(d.startPosition + d.direction * ProjectileManager::kSpawnAhead);
    FaceDirection(d.direction);
    projectileData.position = transform().position();
    gameObject()->SetLayer(ProjectileManager::projectileLayer);
    if (d.sound != "None")
        if (auto* audio = Scripts::audioManager.get()) audio->PlaySFX3D(d.sound, gameObject());
    // Runs last, so an override finds the position, rotation, layer and data already set.
    InitializeSpecific();
}

void Projectile::FaceDirection(const Vector3& aDirection) {
    // A direction shorter than about 1e-6 gives no usable heading, so the old rotation stays.
    if (aDirection.sqrMagnitude() < 1e-12f) return;
    // The models fly along their local up axis.
    transform().SetRotation(Quaternion::LookRotation(aDirection) * Quaternion::Euler(90.0f, 0.0f, 0.0f));
}

void Projectile::Update() {
    if (finished_ || Data::pause) return;
    FrameStep(time().deltaTime());
    firstFrame_ = false;
}

void Projectile::FrameStep(float dt) {
    ProjectileData& d = projectileData;
    // The cast comes before the move so that a fast projectile cannot skip a thin obstacle. At
    // speed 100 and a frame of 0.02 s it checks 2.1 ahead and then moves 2.
    if (CastAhead(d.speed * dt + 0.1f)) {
        DamageLastHit();
        Destroy();
        return;
    }
    transform().SetPosition(transform().position() + d.direction * (d.speed * dt));
    if (AgeLife(dt)) Destroy();
}

bool Projectile::CastAhead(float length) {
    PhysicsWorld* physics = ProjectileManager::physics();
    if (!physics) return false;
    Vector3 origin = transform().position();
    // The object starts kSpawnAhead in front of startPosition. The first cast goes back to that
    // point and is lengthened by the gap, so a target closer than the spawn spot is still hit.
    if (firstFrame_) {
        length += Vector3::Distance(projectileData.startPosition, origin);
        origin = projectileData.startPosition;
    }
    ray = Ray(origin, projectileData.direction);
    return physics->Raycast(origin, projectileData.direction, rayCastHit, length, layerMask);
}

void Projectile::DamageLastHit() {
    hitData = ProjectileManager::RayCastHitToHitData(rayCastHit);
    ProjectileManager::ProjectileDamage(projectileData, hitData, isFriendHurt);
}

bool Projectile::AgeLife(float dt) {
    ProjectileData& d = projectileData;
    d.position = transform().position();
    d.lifePercentage = d.sourceLifeTime > 0.0f ? d.lifetime / d.sourceLifeTime : 0.0f;
    // Strength fades with the life left: a sourceStrength of 50 with 0.5 of 2 seconds remaining
    // gives 12.5. A hit uses the value from the frame before, as FrameStep casts before it ages.
    d.strength = d.sourceStrength * d.lifePercentage;
    d.lifetime -= dt;
    return d.lifetime <= 0.0f;
}

void Projectile::StopSound() {
    if (projectileData.sound == "None") return;
    if (auto* audio = Scripts::audioManager.get()) audio->StopSFX(projectileData.sound);
}

void Projectile::Destroy() {
    if (finished_) return;
    // Set before the release, so a repeated call cannot return the same object to the pool twice.
    finished_ = true;
    StopSound();
    ReleaseObject();
}

void Projectile::ReleaseObject() {
    if (fromPool_) PoolManager::ReturnObjectToPool(projectileData.prefab, gameObject());
    else world().Destroy(gameObject());
}

}  // namespace rv
