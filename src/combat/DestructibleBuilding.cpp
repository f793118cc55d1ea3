/*
 * Runs a building's collapse as a state machine that Update steps once per frame. A fatal hit, or
 * a Kill with a shot record, only sets HIT_DESTROY; the next unpaused Update has StartDestroy kill
 * whatever stands on the building, and Sink then lowers it frame by frame. Once it has gone down
 * by its full height, the Kill without arguments reports and removes it. Shaking and sinking are
 * measured from sourcePosition, which is recorded at set-up, so it has to match the place where
 * the building stands.
 */
#include "combat/DestructibleBuilding.h"

#include "combat/DestructibleMission.h"
#include "combat/StandingVehicles.h"
#include <algorithm>
#include <cmath>
#include <vector>

#include "combat/DamageEntries.h"
#include "combat/DestructibleManager.h"
#include "combat/ExplosionManager.h"
#include "core/Data.h"
#include "core/Loader.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace rv {

RV_COMPONENT_KIND(DestructibleBuilding);

namespace {

constexpr const char* kDustTemplate = "Effects/BuildingDestructionEmitter_Prefab";
constexpr const char* kSmallExplosion = "DefaultSmall";

// Lists parents before their children and holds them as Refs, because acting on one object may
// remove others further down the list.
void CollectDescendants(Transform& t, std::vector<Ref<SceneObject>>& out) {
    for (Transform* c : t.children()) {
        out.emplace_back(c->gameObject());
        CollectDescendants(*c, out);
    }
}

}  // namespace

void DestructibleBuilding::InitializeSpecific() {
    gameObject()->SetLayer(DestructibleManager::buildingLayer);
    // Without a mesh the building has no height and goes at once, but where it stands.
    sourcePosition = transform().position();
    MeshRenderer* renderer = gameObject()->GetComponent<MeshRenderer>();
    if (!renderer) return;
    Mesh mesh;
    // A dynamic mesh takes precedence over the built-in one looked up by name.
    const Mesh* source = renderer->dynamicMesh().get();
    if (!source) {
        if (!Mesh::BuiltIn(renderer->mesh, mesh)) return;
        source = &mesh;
    }
    const Vector3 scale = transform().lossyScale();
    // Bounds takes a full size, hence the doubled extents: a half height of 2 at scale 3 gives a
    // height of 12. Rotation is left out and is applied in RandomOutlinePoint.
    bounds = Bounds(Vector3::Scale(source->boundsCenter(), scale), Vector3::Scale(source->boundsExtents(), scale) * 2.0f);
    height = bounds.size().y;
}

// Unlike the base class, a fatal hit does not call Kill; it returns true on the change of state.
// Further hits before the next Update still drain health but return false, so the kill is counted
// once.
bool DestructibleBuilding::Damage(ProjectileData& aProjectileData, HitData& /*aHitData*/) {
    if (destructibleData.destroyed) return false;
    destructibleData.health -= aProjectileData.damage;
    if (destructibleData.health <= 0.0f && state != State::HIT_DESTROY) {
        state = State::HIT_DESTROY;
        return true;
    }
    return false;
}

void DestructibleBuilding::Kill(ProjectileData& /*aProjectileData*/, HitData& /*aHitData*/) {
    if (destructibleData.destroyed || state == State::HIT_DESTROY) return;
    state = State::HIT_DESTROY;
}

void DestructibleBuilding::Update() {
    // A pause freezes the sinking and the count of frames between explosions alike.
    if (Data::pause) return;
    const float dt = time().deltaTime();
    switch (state) {
        case State::INACTIVE:
        case State::DEAD:
            break;
        case State::ACTIVE:
            shakeIntensity = 0.0f;
            transform().SetPosition(sourcePosition);
            state = State::INACTIVE;
            break;
        case State::HIT_SHAKE:
            shakeIntensity = kShakeStart;
            state = State::SHAKE;
            break;
        case State::SHAKE:
            shakeVector = RandomHorizontal();
            // The offset is added to the fixed starting point and not to the current position, so
            // the shakes do not add up to a drift.
            transform().SetPosition(sourcePosition + shakeVector);
            // Starting at 1.5 and losing 13.33 per second, the shake lasts about 0.11 seconds
            // before ACTIVE puts the building back in place.
            shakeIntensity = std::max(0.0f, shakeIntensity - kShakeFadePerSecond * dt);
            if (shakeIntensity <= 0.0f) state = State::ACTIVE;
            break;
        case State::HIT_DESTROY:
            StartDestroy();
            break;
        case State::DESTROY:
            Sink();
            break;
    }
}

void DestructibleBuilding::StartDestroy() {
    // Killing a prop moves it under "Debris": gather everything first, then act on it.
    std::vector<Ref<SceneObject>> standing;
    CollectDescendants(transform(), standing);
    for (const Ref<SceneObject>& o : standing) {
        SceneObject* object = o.get();
        if (!object) continue;
        // Asked first, so an object that is both a vehicle and a destructible goes to the vehicle
        // manager.
        if (DamageEntries::IsVehicle(*object)) {
            if (StandingVehicles* vehicles = DestructibleManager::vehicles) vehicles->KillVehicle(*object);
            else Log::Warning("DestructibleBuilding", Str("no vehicle manager to destroy \"", object->name(), "\""));
        } else if (Destructible* d = object->GetComponent<Destructible>()) {
            // The call is virtual: a prop breaks into debris as usual, while a building standing
            // on this one ends at once without a collapse of its own.
            d->Kill();
        }
    }
    shakeIntensity = kShakeStart;
    state = State::DESTROY;
    // From here on Damage and the Kill with a shot record return early, so nothing can restart the
    // collapse.
    destructibleData.destroyed = true;
    sinkFrames_ = 0;

    SceneObject* dust = Loader::LoadTemplate(world(), kDustTemplate);
    if (dust) {
        dust->transform().SetPositionAndRotation(transform().position(), transform().rotation());
        const Vector3 size = bounds.size();
        // The cloud reaches past the walls: a footprint of 10 by 8 gives a scale of 13.5 by 11.5.
        dust->transform().SetLocalScale({size.x + kDustMargin, 1.0f, size.z + kDustMargin});
        dust_ = dust;
        destructionEmitter = dust->GetComponentInChildren<ParticleSystem>(true);
        if (destructionEmitter) destructionEmitter->Play();
    } else {
        Log::Error("DestructibleBuilding", Str("dust template \"", kDustTemplate, "\" is missing"));
    }
    Rigidbody* body = gameObject()->GetComponent<Rigidbody>();
    if (!body) body = gameObject()->AddComponent<Rigidbody>();
    // Kinematic, so that the physics step leaves the position to Sink.
    body->isKinematic = true;
}

void DestructibleBuilding::Sink() {
    const Vector3 now = transform().position();
    const float sunk = sourcePosition.y - now.y;
    // The shaking dies down with depth: at height 12 and 3 sunk the factor is 0.75, and at full
    // depth it is 0. The test on height avoids a division by zero.
    const float fade = height > 0.0f ? std::max(0.0f, 1.0f - sunk / height) : 0.0f;
    shakeVector = RandomHorizontal() * fade;
    // Only y carries over from the last frame; x and z are rebuilt from the starting point so that
    // just the sinking accumulates.
    transform().SetPosition(Vector3(sourcePosition.x, now.y, sourcePosition.z) + shakeVector);

    // The count is tested before it is raised, so explosions come on sinking frames 0, 5, 10 and
    // so on. They follow frames, not seconds.
    if (sinkFrames_++ % kExplosionEveryFrames == 0) {
        ExplosionManager::AddExplosion(kSmallExplosion, RandomOutlinePoint());
        ++explosionCount_;
    }
    // A height of 15 takes about 2 seconds at 7.5 per second. A height of 0 ends the building on
    // its first sinking frame, after one explosion.
    if (now.y <= sourcePosition.y - height) {
        Kill();
        return;
    }
    // The position is read again because it now includes this frame's shake, which `now` lacks.
    transform().SetPosition(transform().position() + Vector3::down() * (kSinkSpeed * time().deltaTime()));
}

// Picks one of the four sides with equal chance and then a random place along it. The margin
// widens the half sizes so that the point lies outside the walls.
Vector3 DestructibleBuilding::RandomOutlinePoint() {
    Random& random = world().random();
    const Vector3 half = bounds.extents() + Vector3(kExplosionMargin, 0.0f, kExplosionMargin);
    Vector3 local;
    const float side = random.Value() < 0.5f ? -1.0f : 1.0f;
    if (random.Value() < 0.5f) {
        local.x = side * half.x;
        local.z = random.Range(-half.z, half.z);
    } else {
        local.z = side * half.z;
        local.x = random.Range(-half.x, half.x);
    }
    const float sunk = sourcePosition.y - transform().position().y;
    const int low = static_cast<int>(std::max(0.0f, sunk));
    // Keeps the range from turning round once the depth passes the height. With 4.6 sunk of 12.9,
    // low is 4 and high is 12.
    const int high = std::max(low, static_cast<int>(height));
    local.y = static_cast<float>(random.Range(low, high + 1));
    // In the building's own space: its foot has sunk with it, so heights from the depth already
    // sunk up to `height` are the part still above the ground.
    const float footY = transform().position().y + bounds.center().y - bounds.extents().y;
    const Vector3 foot(sourcePosition.x, footY, sourcePosition.z);
    // Only the horizontal offset is turned with the building; the height is added afterwards along
    // the world's up axis.
    const Vector3 offset = transform().rotation() * Vector3(local.x + bounds.center().x, 0.0f, local.z + bounds.center().z);
    return foot + offset + Vector3(0.0f, local.y, 0.0f);
}

Vector3 DestructibleBuilding::RandomHorizontal() {
    Vector2 c = world().random().InsideUnitCircle().normalized();
    // The centre of the circle has no direction, so a fixed one stands in and the result keeps
    // length 1.
    if (c.x == 0.0f && c.y == 0.0f) c = {1.0f, 0.0f};
    return {c.x, 0.0f, c.y};
}

void DestructibleBuilding::OnDestroy() {
    // After Kill the dust already has its delayed removal, and destroying it here would cut the
    // cloud short.
    if (state == State::DEAD) return;
    if (SceneObject* dust = dust_.get()) world().Destroy(dust);
}

void DestructibleBuilding::Kill() {
    if (state == State::DEAD) return;
    // Set before the building is destroyed, because OnDestroy reads it; it also keeps a second
    // call from reporting to the mission again.
    state = State::DEAD;
    destructibleData.destroyed = true;
    if (ParticleSystem* p = destructionEmitter.get()) p->Stop();
    if (SceneObject* dust = dust_.get()) world().Destroy(dust, kDustLifetime);
    if (DestructibleMission* mission = DestructibleManager::mission) mission->BuildingDestroyed(*gameObject());
    else Log::Warning("DestructibleBuilding", Str("no mission to report building \"", gameObject()->name(), "\" to"));
    world().Destroy(gameObject());
}

}  // namespace rv
