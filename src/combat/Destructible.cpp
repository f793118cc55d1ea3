/*
 * Takes a breakable prop from set-up through damage to flying debris. Initialize stores the record
 * and gives the prop a body or hangs it on what lies beneath; Damage drains the record's health,
 * and the hit that uses it up calls Kill. Kill throws the object up, sets off what the record
 * names at that spot and reports to the mission. The mission, spawner and pick-up pointers of
 * DestructibleManager may be unset, which costs only a warning.
 */
#include "combat/Destructible.h"

#include "combat/DestructibleMission.h"
#include "combat/LevelPickUps.h"
#include "combat/LevelSpawners.h"
#include "core/BattleMode.h"
#include "combat/AreaDamageManager.h"
#include "combat/DestructibleManager.h"
#include "combat/ExplosionManager.h"
#include "core/Data.h"
#include "core/Scripts.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace rv {

RV_COMPONENT_KIND(Destructible);

namespace {



constexpr const char* kDebrisMaterial = "Effects/Debris_Material";
constexpr float kReparentProbeUp = 0.05f;
constexpr float kReparentProbeLength = 50.0f;

bool InBattleMode() { return BattleMode::Active(); }

}  // namespace

// Two colliders of volume 0.2 and 0.3 with a record mass of 0 sum to 0.5, which is raised to 1; a
// summed volume of 4 is used as it is. A positive record mass is a whole number and so already
// reaches the minimum.
float Destructible::DynamicMass(const Rigidbody& aBody, int32_t aMass) {
    if (aMass > 0) return static_cast<float>(aMass);
    float volume = 0.0f;
    for (const Collider* c : aBody.colliders()) volume += c->Volume();
    return volume > kMinimumMass ? volume : kMinimumMass;
}

void Destructible::Initialize(const DestructibleData& aData) {
    destructibleData = aData;
    destructible = aData.type;
    gameObject()->SetLayer(DestructibleManager::destructibleLayer);
    if (destructibleData.dynamic) {
        Rigidbody* body = gameObject()->GetComponent<Rigidbody>();
        if (!body) body = gameObject()->AddComponent<Rigidbody>();
        body->mass = DynamicMass(*body, destructibleData.mass);
    } else if (destructibleData.reParent) {
        if (PhysicsWorld* physics = world().GetSystem<PhysicsWorld>()) {
            RaycastHit hit;
            // The ray starts slightly above the pivot so that a surface level with the pivot still
            // lies ahead of it. If the first hit is the prop's own collider, the parent stays as
            // it was.
            const Vector3 from = transform().position() + Vector3::up() * kReparentProbeUp;
            if (physics->Raycast(from, Vector3::down(), hit, kReparentProbeLength) && hit.collider() &&
                hit.collider()->gameObject() != gameObject())
                transform().SetParent(&hit.collider()->gameObject()->transform(), true);
        }
    }
    // Runs last so that a subclass can replace what was set above, as DestructibleBuilding does
    // with the layer.
    InitializeSpecific();
}

bool Destructible::Damage(ProjectileData& aProjectileData, HitData& aHitData) {
    // Health keeps falling after the prop is destroyed; the flag is what stops a second kill. With
    // 100 health, hits of 60 leave 40, then -20, which kills and returns true, then -80, which
    // returns false.
    destructibleData.health -= aProjectileData.damage;
    if (destructibleData.health <= 0.0f && !destructibleData.destroyed) {
        Kill(aProjectileData, aHitData);
        return true;
    }
    return false;
}

void Destructible::Kill() {
    ProjectileData projectileData;
    HitData hitData;
    Kill(projectileData, hitData);
}

void Destructible::Kill(ProjectileData& /*aProjectileData*/, HitData& /*aHitData*/) {
    if (destructibleData.destroyed) return;
    // Set before the steps below, so a call that comes back to this prop while they run ends at
    // the check above.
    destructibleData.destroyed = true;
    SceneObject& self = *gameObject();
    // Done before the body is made dynamic, since physics engines generally need convex meshes on
    // moving bodies.
    for (MeshCollider* mesh : self.GetComponents<MeshCollider>()) mesh->convex = true;
    if (SceneObject* debris = DestructibleManager::debrisHolder.get()) transform().SetParent(&debris->transform(), true);

    Rigidbody* body = self.GetComponent<Rigidbody>();
    if (!body) body = self.AddComponent<Rigidbody>();
    body->isKinematic = false;
    body->SetDensity(1.0f);
    // The mass scales both pushes below, so a mass of 0 would leave the prop without any throw.
    if (body->mass <= 0.0f) body->mass = kMinimumMass;
    body->drag = 0.0f;
    body->angularDrag = 0.05f;
    body->useGravity = true;
    body->constraints = RigidbodyConstraints::None;
    body->SetVelocity(Vector3::zero());
    Random& random = world().random();
    // Multiplying by the mass gives light and heavy props the same upward acceleration: a roll of
    // 800 on mass 2 is a force of 1600, which divided by 2 is 800 again.
    const float mass = body->mass;
    body->AddRelativeTorque(random.OnUnitSphere() * static_cast<float>(random.Range(200, 400)) * mass);
    body->AddForce(Vector3::up() * static_cast<float>(random.Range(800, 1500)) * mass);

    const Vector3 position = transform().position();
    ExplosionManager::AddExplosion(destructibleData.explosion, position);
    // The blast goes with the explosion: a prop that breaks without one (a fence, a bench) hurts
    // nobody, or a line of fences would go off one after the other down the whole street.
    const bool bursts = !destructibleData.explosion.empty() && destructibleData.explosion != "None";
    if (!InBattleMode() && bursts) AreaDamageManager::AddAreaDamage("Small", position);

    if (RenderSystem* render = world().GetSystem<RenderSystem>())
        if (std::shared_ptr<Material> material = render->LoadMaterial(kDebrisMaterial))
            for (MeshRenderer* r : self.GetComponents<MeshRenderer>()) r->SetSharedMaterial(material);

    SpawnWhatItLeaves(position);
    // A negative lifetime leaves the debris in the world for good.
    if (destructibleData.lifetime >= 0.0f) world().Destroy(&self, destructibleData.lifetime);

    if (Scripts::interfaceScript) {
        if (DestructibleMission* mission = DestructibleManager::mission) mission->ProcessTarget(destructibleData.type, destructibleData.score);
        else Log::Warning("Destructible", Str("no mission to report \"", destructibleData.type, "\" to"));
    }
}

// The two lists are handled independently, and a missing manager is reported only when the record
// names something for it.
void Destructible::SpawnWhatItLeaves(const Vector3& aPosition) {
    if (!destructibleData.spawners.empty()) {
        if (LevelSpawners* spawners = DestructibleManager::spawners) spawners->StartSpawners(destructibleData.spawners, aPosition);
        else Log::Warning("Destructible", Str("\"", destructibleData.type, "\": no spawner manager to start its spawners"));
    }
    if (!destructibleData.pickUps.empty()) {
        if (LevelPickUps* pickUps = DestructibleManager::pickUps) pickUps->DropPickUps(destructibleData.pickUps, aPosition);
        else Log::Warning("Destructible", Str("\"", destructibleData.type, "\": no pick-up manager to drop its pick-ups"));
    }
}

}  // namespace rv
