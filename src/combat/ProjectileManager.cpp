/*
 * Turns each fired shot into immediate damage or a flying object, keeping its state in statics so
 * that one level is served at a time. Initialize has to run first, because AddProjectile reaches
 * the World through the holder stored there. AddProjectile fills a record from content, settles a
 * near hit through ProjectileDamage, and otherwise gives an object the behaviour class that KindOf
 * names. Flights that hit something later come back with a ray hit, which RayCastHitToHitData
 * converts to the same form a near hit has.
 */
#include "combat/ProjectileManager.h"

#include <unordered_map>

#include "combat/DamageReceiver.h"
#include "combat/DamageEntries.h"
#include "combat/Grenade.h"
#include "combat/ImpactManager.h"
#include "combat/Projectile.h"
#include "core/Data.h"
#include "core/Dictionary.h"
#include "core/GameData.h"
#include "core/GenericFunctionsScript.h"
#include "core/Loader.h"
#include "core/PoolData.h"
#include "core/PoolManager.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Layers.h"
#include "platform/scene/World.h"

namespace rv {
namespace {

// The prefab name has to equal the one in the content entry, since AddProjectile asks for a pooled
// object by data.prefab and loads a template when it gets none. The amount is a starting size
// rather than a cap.
void CreateGrowingPool(World& world, const std::string& aPrefab, int anAmount) {
    auto pool = PoolManager::CreatePool(world, "Projectiles/", aPrefab, anAmount);
    // A shot in flight is never taken back to serve a new one: the pool grows instead.
    pool->allowNew = true;
    pool->forceReturn = false;
}

}  // namespace

// The hero's hit counters are left alone here, so they run on from one level to the next;
// ResetToDefaults clears them.
void ProjectileManager::Initialize(World& world) {
    projectileCounter = 0;
    int named = Layers::NameToLayer("Projectiles");
    // A negative index means the project has no layer of that name, and the built-in constant
    // stands in.
    projectileLayer = named >= 0 ? named : GameLayers::Projectiles;
    projectileLayerMask = GameLayers::kProjectileMask;
    SceneObject* holder = world.Find("Projectiles");
    // An existing holder is reused, so running this twice in one world does not leave two of them.
    if (!holder) holder = world.CreateObject("Projectiles");
    projectileHolder = holder;
    if (PhysicsWorld* p = world.GetSystem<PhysicsWorld>()) GameLayers::ApplyCollisionRules(*p);
    CreateGrowingPool(world, "DefaultBullet", kBulletPool);
    CreateGrowingPool(world, "Grenade", kGrenadePool);
    CreateGrowingPool(world, "RpgRocket", kRocketPool);
}

void ProjectileManager::Reset() { projectileCounter = 0; }

// A kill raises both counters, so kills are a subset of the landed shots. ProjectileDamage passes
// a real kill result for a DamageReceiver and plain false for vehicles, destructibles and
// soldiers.
void ProjectileManager::NoteHeroShot(bool aKilled) {
    ++heroShotsLanded;
    if (aKilled) ++heroShotKills;
}

// Clearing the holder makes AddProjectile refuse shots until Initialize has run again.
void ProjectileManager::ResetToDefaults() {
    projectileCounter = 0;
    heroShotsLanded = 0;
    heroShotKills = 0;
    projectileLayer = GameLayers::Projectiles;
    projectileLayerMask = GameLayers::kProjectileMask;
    projectileHolder.reset();
}

PhysicsWorld* ProjectileManager::physics() {
    SceneObject* holder = projectileHolder.get();
    return holder ? holder->world().GetSystem<PhysicsWorld>() : nullptr;
}

// Many content types share one class: "AK47" and "SVD" both give "DefaultBullet". Apart from
// "Grenade", the result is passed to AddComponent by name, so a new value here needs a component
// registered under exactly that name.
std::string ProjectileManager::KindOf(const std::string& aType) {
    static const std::unordered_map<std::string, std::string> kinds = {
        {"DefaultBullet", "DefaultBullet"}, {"FiftyCaliber", "DefaultBullet"}, {"EnemyBullet", "DefaultBullet"},
        {"Remington", "DefaultBullet"},     {"DesertEagle", "DefaultBullet"},  {"Magnum", "DefaultBullet"},
        {"AK47", "DefaultBullet"},          {"G36", "DefaultBullet"},          {"UZI", "DefaultBullet"},
        {"PKM", "DefaultBullet"},           {"SVD", "DefaultBullet"},          {"SSG3000", "DefaultBullet"},
        {"HelicopterBullet", "DefaultBullet"},
        {"RpgRocket", "Rocket"},            {"TankShell", "Rocket"},
        {"Missile", "Missile"},             {"TurretMissile", "Missile"},      {"F22Missile", "F22Missile"},      {"ApacheRocket", "ApacheRocket"},
        {"Shell", "Shell"},                 {"GrenadeShell", "Shell"},         {"Bomb", "Bomb"},                  {"Grenade", "Grenade"},
    };
    auto it = kinds.find(aType);
    return it == kinds.end() ? std::string() : it->second;
}

// Without a target a rocket does not home, because Rocket decides that by whether
// projectileData.target is set.
SceneObject* ProjectileManager::AddProjectile(const std::string& aType, const Vector3& aPosition, const Vector3& aDirection,
                                              const HitData& aHitData, bool isFriendly) {
    return AddProjectile(aType, aPosition, aDirection, aHitData, nullptr, nullptr, isFriendly);
}

SceneObject* ProjectileManager::AddProjectile(const std::string& aType, const Vector3& aPosition, const Vector3& aDirection,
                                              const HitData& aHitData, SceneObject* aTarget, bool isFriendly) {
    return AddProjectile(aType, aPosition, aDirection, aHitData, aTarget, nullptr, isFriendly);
}

// A null result is not always a failure, as a hit settled at once also gives null. aHitData is the
// shooter's own aim result: it supplies the aim point and the near-hit test.
SceneObject* ProjectileManager::AddProjectile(const std::string& aType, const Vector3& aPosition, const Vector3& aDirection,
                                              const HitData& aHitData, SceneObject* aTarget, SceneObject* aSender,
                                              bool isFriendly) {
    // Counts calls, so refused shots and those settled at once are included.
    projectileCounter += 1;
    SceneObject* holder = projectileHolder.get();
    if (!holder || !Data::Shared) {
        Log::Error("ProjectileManager", Str("AddProjectile(", aType, ") before Initialize or without content: no shot."));
        return nullptr;
    }
    const DicEntry* table = Data::Shared->Find("Projectiles");
    const DicEntry* entry = table ? table->d()->Find(aType) : nullptr;
    if (!entry) {
        Log::Warning("ProjectileManager", Str("No \"Projectiles\" entry ", aType, ": no shot."));
        return nullptr;
    }
    ProjectileData data;
    GenericFunctionsScript::ParseDictionaryToClass(*entry->d(), data);
    // The fields of this one shot are written after parsing, so content cannot overrule them. The
    // source values keep the parsed strength and lifetime, while flight code counts lifetime down.
    data.startPosition = aPosition;
    data.endPosition = aHitData.position;
    data.sourceStrength = data.strength;
    data.sourceLifeTime = data.lifetime;
    data.target = aTarget;
    data.sender = aSender;
    // Unit length is needed because flights move by direction * speed * dt.
    data.direction = aDirection.normalized();

    World& world = holder->world();
    const std::string kind = KindOf(aType);
    // A grenade always flies: a close aim point must not spend it without a burst.
    if (kind != "Grenade" && aHitData.result && aHitData.distance <= data.speed * world.time().deltaTime()) {
        // The limit is the distance flown in one frame: at speed 100 and a 0.02 s frame it is 2
        // units, so a hit at 1.5 is settled here and one at 3 gets a flying object. The copy is
        // needed because ProjectileDamage takes a mutable HitData.
        HitData hit = aHitData;
        ProjectileDamage(data, hit, isFriendly);
        return nullptr;
    }

    SceneObject* object = PoolManager::GetObjectFromPool(data.prefab);
    // Remembered for the whole flight, since a pooled object has to be returned and a loaded one
    // destroyed.
    const bool fromPool = object != nullptr;
    if (!object) object = Loader::LoadTemplate(world, "Projectiles/" + data.prefab + "_Prefab");
    if (!object) {
        Log::Error("ProjectileManager", Str("No template Projectiles/", data.prefab, "_Prefab for ", aType, ": no shot."));
        return nullptr;
    }
    object->transform().SetParent(&holder->transform(), true);
    // Grenades branch off before the Projectile cast because their Initialize takes the aim hit
    // and no friendly flag.
    if (kind == "Grenade") {
        object->AddComponent<Grenade>()->Initialize(data, aHitData, fromPool);
        return object;
    }
    // The cast also gives null when the named component exists but is not a Projectile, so both
    // cases end in the clean-up below.
    auto* projectile = kind.empty() ? nullptr : dynamic_cast<Projectile*>(object->AddComponent(kind));
    if (!projectile) {
        Log::Error("ProjectileManager", Str("Projectile type ", aType, " has no flight behaviour: its object is removed."));
        object->transform().SetPosition(aPosition);
        // The object has already left its pool; returning without this would shrink the pool with
        // each failed shot.
        if (fromPool) PoolManager::ReturnObjectToPool(data.prefab, object);
        else world.Destroy(object);
        return nullptr;
    }
    projectile->Initialize(data, isFriendly, fromPool);
    return object;
}

// Call it only after a cast that hit, as result is set without a check. Note that direction
// receives the surface normal, not the direction of flight.
HitData ProjectileManager::RayCastHitToHitData(const RaycastHit& aHit) {
    HitData hit;
    hit.result = true;
    hit.gameObject = aHit.gameObject();
    hit.position = aHit.point;
    hit.direction = aHit.normal;
    hit.distance = aHit.distance;
    return hit;
}

// An object on a layer not named below takes no damage and shows no effect.
void ProjectileManager::ProjectileDamage(ProjectileData& aProjectileData, HitData& aHitData, bool isFriendly) {
    SceneObject* object = aHitData.gameObject.get();
    if (!object) return;
    const std::string& layer = Layers::LayerToName(object->layer());
    // A friendly shot ends here without even an impact effect, while a hostile one goes on into
    // the branch shared with Enemies.
    if (layer == "Ravozi" && isFriendly) return;
    if (layer == "Ravozi" || layer == "Enemies") {
        DamageReceiver* receiver = object->GetComponent<DamageReceiver>();
        if (!receiver) return;
        // Has to be read before Damage, which may kill. A shot into a body already dead still
        // shows its impact but does not count as landed.
        const bool wasAlive = receiver->IsAlive();
        const bool killed = receiver->Damage(aProjectileData, aHitData);
        if (isFriendly && wasAlive) NoteHeroShot(killed);
        ImpactManager::AddImpact(GameData::mobile ? "EnemyHitLQ" : receiver->GetImpactType(aProjectileData.damage), aHitData);
    } else if (layer == "Vehicles") {
        // The collider struck may be only a part, so the vehicle is looked for upward among
        // parents on the same layer.
        SceneObject* top = GenericFunctionsScript::FindTopParentInCurrentLayer(object, object->layer());
        std::string impact;
        if (top && DamageEntries::DamageVehicle(*top, aProjectileData, aHitData, impact)) {
            if (isFriendly) NoteHeroShot(false);
            ImpactManager::AddImpact(impact, aHitData);
        }
    } else if (layer == "Destructibles" || layer == "Buildings") {
        std::string impact;
        // The callee picks the effect name through impact; on false both the hit count and the
        // effect are skipped.
        if (DamageEntries::DamageDestructible(*object, aProjectileData, aHitData, impact)) {
            // A wall struck is no hit worth marking; a barrel or a hydrant is.
            if (isFriendly && layer == "Destructibles") NoteHeroShot(false);
            ImpactManager::AddImpact(impact, aHitData);
        }
    } else if (layer == "NPC" || layer == "NPCGood") {
        if (DamageEntries::DamageSoldier(*object, aProjectileData.damage)) {
            if (isFriendly) NoteHeroShot(false);
            // On other platforms this branch adds no impact effect for soldiers.
            if (GameData::mobile) ImpactManager::AddImpact("EnemyHitLQ", aHitData);
        }
    } else if (layer == "Default") {
        ImpactManager::AddImpact("RicochetConcrete", aHitData);
    }
}

}  // namespace rv
