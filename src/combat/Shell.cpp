/*
 * Throws a shell as a rigid body and lets physics carry it, while script code only watches the
 * flight. SetUpBody has to precede Launch, which writes to the body. FixedUpdate derives the
 * flight direction from real movement, and FrameStep casts its ray along that direction, bursting
 * on a hit and otherwise counting down the lifetime.
 */
#include "combat/Shell.h"

#include <cmath>

#include "combat/AreaDamageManager.h"
#include "combat/Bomb.h"
#include "combat/ExplosionManager.h"
#include "combat/ProjectileManager.h"
#include "combat/ProjectileTrail.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"

namespace rv {

RV_COMPONENT_KIND(Shell);
RV_COMPONENT_KIND(Bomb);

float Shell::gravity() const {
    PhysicsWorld* physics = ProjectileManager::physics();
    return physics ? physics->gravity().magnitude() : 9.81f;
}

// On level ground 100 units away with gravity 9.81, v^2 is 981 and the speed about 31.3; with the
// aim 100 units lower, v^2 is 490.5 and the speed about 22.1. An aim point at 45 degrees or
// steeper (h >= r) cannot be reached by this arc, so the other formula only keeps the root real.
Vector3 Shell::LaunchVelocity(const Vector3& anOrigin, const Vector3& anAim, float aGravity) {
    Vector3 d = anAim - anOrigin;
    float h = d.y;
    d.y = 0.0f;
    float r = d.magnitude();
    d.y = r;
    float g = std::fabs(aGravity);
    // At 45 degrees the shell passes horizontal distance r at height r - g r^2 / v^2, so it lands on
    // the aim point for v^2 = g r^2 / (r - h). The shorter |h + r| g is the same only on level
    // ground and sends a shell aimed far below 150 m past its aim point.
    float speedSquared = (r - h) > 1e-4f ? g * r * r / (r - h) : std::fabs(h + r) * g;
    return d.normalized() * std::sqrt(speedSquared);
}

void Shell::SetUpBody() {
    transform().SetPosition(transform().position() + projectileData.direction * 1.0f);
    if (!gameObject()->GetComponent<BoxCollider>()) gameObject()->AddComponent<BoxCollider>()->size = {0.3f, 0.6f, 0.3f};
    auto* rb = gameObject()->AddComponent<Rigidbody>();
    rb->SetFreezeRotation(true);
    body = rb;
    // Stored after the one-unit shift forward, so the first FixedUpdate does not take that shift
    // for flight.
    previousPosition = transform().position();
    trail = ProjectileTrail::Attach(*gameObject(), "Effects/MammothTankGrenadeTrail_Prefab");
}

void Shell::Launch() {
    Vector3 position = transform().position();
    SceneObject* target = projectileData.target.get();
    Vector3 aim = target ? target->transform().position() : position - Vector3::up() * kDropWithoutTarget;
    // Only the origin used in the calculation is scattered, not the body, so the shell comes down
    // off its aim by up to roughly kLaunchScatter units.
    Vector3 origin = position + random().InsideUnitSphere() * kLaunchScatter;
    body->SetVelocity(LaunchVelocity(origin, aim, gravity()));
}

void Shell::InitializeSpecific() {
    SetUpBody();
    Launch();
}

void Shell::FixedUpdate() {
    if (finished_) return;
    Vector3 position = transform().position();
    Vector3 moved = (position - previousPosition).normalized();
    // A shell that has not moved keeps its last direction and facing, since a zero vector gives
    // none.
    if (moved.sqrMagnitude() > 0.0f) {
        projectileData.direction = moved;
        FaceDirection(moved);
    }
    previousPosition = position;
}

void Shell::FrameStep(float dt) {
    ProjectileData& d = projectileData;
    d.position = transform().position();
    Rigidbody* rb = body.get();
    // The distance flown this frame.
    d.speed = rb ? rb->velocity().magnitude() * dt : 0.0f;
    PhysicsWorld* physics = ProjectileManager::physics();
    // Here d.speed is already a distance per frame: 30 units per second at 0.02 s gives 0.6, and
    // the ray reaches 1.6.
    if (physics && physics->Raycast(d.position, d.direction, rayCastHit, d.speed + 1.0f, layerMask)) {
        hitData = ProjectileManager::RayCastHitToHitData(rayCastHit);
        ExplosionManager::AddExplosion(BurstExplosion(), d.position);
        AreaDamageManager::AddAreaDamage(BurstAreaDamage(), d.position, d.sender.get());
        ProjectileTrail::Release(trail.get(), nullptr, 1.0f);
        // Cleared so that Destroy does not release the same trail again.
        trail.reset();
        Destroy();
        return;
    }
    if (!firstFrame_) ProjectileTrail::SetEmission(trail.get(), true);
    d.lifetime -= dt;
    if (d.lifetime <= 0.0f) Destroy();
}

void Shell::Destroy() {
    if (finished_) return;
    finished_ = true;
    if (trail) {
        ProjectileTrail::Release(trail.get(), nullptr, 1.0f);
        trail.reset();
    }
    StopSound();
    world().Destroy(gameObject());
}

// A bomb ignores target and aim: it gets a push along its own up axis in place of a computed
// velocity.
void Bomb::Launch() { body->AddForce(transform().up() * kPush); }

}  // namespace rv
