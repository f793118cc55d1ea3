#pragma once
// Every shot goes through here: builds the shot's record from the "Projectiles" content, resolves
// a hit within one frame of flight at once or launches a flying object, and turns hits into
// damage by the layer of the object hit (the single hit dispatcher).
#include <cstdint>
#include <string>

#include "core/GameLayers.h"
#include "core/HitData.h"
#include "core/ProjectileData.h"
#include "platform/scene/Ref.h"

namespace rv {

class PhysicsWorld;
class SceneObject;
class World;
struct RaycastHit;

class ProjectileManager {
public:
    ProjectileManager() = delete;

    static constexpr float kSpawnAhead = 2.2f;
    static constexpr int kBulletPool = 100;
    static constexpr int kGrenadePool = 15;
    static constexpr int kRocketPool = 20;

    static inline int32_t projectileCounter = 0;
    static inline int projectileLayer = GameLayers::Projectiles;
    static inline uint32_t projectileLayerMask = GameLayers::kProjectileMask;
    static inline Ref<SceneObject> projectileHolder;
    // Running counts of the hero's shots that landed on an enemy, a vehicle, a soldier or a
    // destructible, and of those that finished it off; the HUD's hit marker watches them.
    static inline uint32_t heroShotsLanded = 0;
    static inline uint32_t heroShotKills = 0;

    // Level set-up: the holder "Projectiles" and the pools of bullets, grenades and rockets.
    static void Initialize(World& world);
    static void Reset();

    // The flying object, or null when the hit was resolved at once or nothing could be launched.
    static SceneObject* AddProjectile(const std::string& aType, const Vector3& aPosition, const Vector3& aDirection,
                                      const HitData& aHitData, bool isFriendly);
    static SceneObject* AddProjectile(const std::string& aType, const Vector3& aPosition, const Vector3& aDirection,
                                      const HitData& aHitData, SceneObject* aTarget, bool isFriendly);
    static SceneObject* AddProjectile(const std::string& aType, const Vector3& aPosition, const Vector3& aDirection,
                                      const HitData& aHitData, SceneObject* aTarget, SceneObject* aSender, bool isFriendly);

    static HitData RayCastHitToHitData(const RaycastHit& aHit);
    // Damage and impact effect of one hit, chosen by the layer name of the object hit.
    static void ProjectileDamage(ProjectileData& aProjectileData, HitData& aHitData, bool isFriendly);
    static void NoteHeroShot(bool aKilled);

    // The behaviour class a projectile type flies with ("DefaultBullet", "Rocket", ..., "Grenade"),
    // or "" for a type with none.
    static std::string KindOf(const std::string& aType);
    // The level's physics, or null (then nothing is ever hit).
    static PhysicsWorld* physics();
    static void ResetToDefaults();
};

}  // namespace rv
