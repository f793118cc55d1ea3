/*
 * Flies the jet by writing its transform directly, with the physics body kinematic until a crash.
 * Each unpaused frame ControllerUpdate looks up the hero and passes him to Think, which moves the
 * jet and the patrol point, tests for a crash and then runs the current state. The states choose
 * heading and bombs; the forward motion is the same in all of them. Attack opens a bombing run and
 * stores the positions that the FIRE state measures against.
 */
#include "vehicles/F22AIController.h"

#include <algorithm>
#include <cmath>

#include "core/Data.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "vehicles/F22.h"
#include "vehicles/VehicleGuns.h"
#include "vehicles/VehicleLinks.h"

namespace rv {

RV_COMPONENT_KIND(F22AIController);

void F22AIController::Initialize() {
    f22 = gameObject()->GetComponent<F22>();
    F22* plane = f22.get();
    if (!plane) return;
    F22Data& d = plane->f22Data;
    // Crashed makes the mesh convex again before it hands the body to gravity, so the two settings
    // change together.
    if (auto* mesh = dynamic_cast<MeshCollider*>(d.collider.get())) mesh->convex = false;
    if (Rigidbody* body = plane->rigidBody.get()) {
        body->isKinematic = true;
        body->useGravity = false;
        body->drag = 0.0f;
        body->angularDrag = 0.0f;
    }
    if (!d.patrolObject) {
        SceneObject* patrol = world().CreateObject("F22PatrolObject");
        patrol->transform().SetPosition(d.liftOffTarget);
        d.patrolObject = patrol;
    }
    plane->ActivateRearThrust();
    VehicleGuns::SwitchLoop(d.flyingSound.get(), true);
    const int mission = VehicleLinks::MissionNumber();
    if (mission == kTargetMission) {
        if (Collider* c = d.collider.get()) c->isTrigger = true;
        d.baseHeight = 80.0f + static_cast<float>(random().Range(0, 41));
    }
}

void F22AIController::OnDestroy() {
    // The patrol point is an object of its own in the world, so it is removed along with the
    // controller.
    if (F22* plane = f22.get())
        if (SceneObject* patrol = plane->f22Data.patrolObject.get()) world().Destroy(patrol);
}

void F22AIController::ControllerUpdate() {
    if (Data::pause) return;
    Think(HeroTargetData::From(transform().position()), time().deltaTime());
}

// Height counts in this angle: a level jet 100 above the hero has him in sight only from about 373
// away along the ground, 100 / tan 15°.
bool F22AIController::TargetInSight() const {
    return Vector3::Angle(transform().forward(), targetData.position - transform().position()) < kSightAngle;
}

void F22AIController::Level() {
    const Vector3 e = transform().eulerAngles();
    transform().SetEulerAngles({0.0f, e.y, 0.0f});
}

// Turns about one degree per sixtieth of a second, so a 0.0334 s frame turns 2; the clamp keeps a
// frame's turn between 0.2 and 10 degrees. Level comes first because the 30-degree bank is applied
// anew each frame and would otherwise pile up.
void F22AIController::Circle() {
    Level();
    const float frames = Mathf::Clamp(deltaTime / 0.0167f, 0.2f, 10.0f);
    transform().Rotate(Vector3::up(), rotateDirection * frames, Space::World);
    transform().Rotate(Vector3::forward(), -30.0f * rotateDirection, Space::Self);
}

// Fixes the run as it begins. Facing the hero at the jet's own height keeps the flight level, and
// FIRE does not steer, so his later moves do not bend the path. Starting 200 away along the ground
// gives a return distance of 200 + 150 = 350.
void F22AIController::Attack() {
    returnToPatrolDistance = Vector3::Distance(groundPosition, targetData.position) + 150.0f;
    Level();
    transform().LookAt(Vector3(targetData.position.x, transform().position().y, targetData.position.z));
    attackPosition = transform().position();
    targetPosition = targetData.position;
    state = State::FIRE;
}

// Casts a one-unit ray from a point 7.75 ahead of the jet and 0.85 up. On a hit the body goes over
// to physics, and true tells Think to skip the state step. The caller must already have checked
// the plane.
bool F22AIController::Crashed() {
    const int mission = VehicleLinks::MissionNumber();
    PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
    if (mission == kTargetMission || !physics) return false;
    const Transform& t = transform();
    const Vector3 from = t.position() + t.forward() * 7.75f + t.up() * 0.85f;
    if (!physics->Raycast(from, t.forward(), 1.0f, kCrashMask)) return false;
    F22* plane = f22.get();
    if (auto* mesh = dynamic_cast<MeshCollider*>(plane->f22Data.collider.get())) mesh->convex = true;
    if (Rigidbody* body = plane->rigidBody.get()) {
        body->isKinematic = false;
        body->useGravity = true;
    }
    plane->DeactivateRearThrust();
    if (SceneObject* patrol = plane->f22Data.patrolObject.get()) world().Destroy(patrol);
    plane->Kill();
    return true;
}

void F22AIController::Think(const HeroTargetData& aTarget, float aDeltaTime) {
    F22* plane = f22.get();
    targetData = aTarget;
    if (!plane || !targetData.target || plane->vehicleData.destroyed) return;
    F22Data& d = plane->f22Data;
    deltaTime = aDeltaTime;
    Transform& t = transform();
    t.SetPosition(t.position() + t.forward() * thrustSpeed * deltaTime);
    // Takes the hero's height, so distances from here to him are horizontal.
    groundPosition = Vector3(t.position().x, targetData.position.y, t.position().z);
    if (SceneObject* patrol = d.patrolObject.get()) {
        Transform& p = patrol->transform();
        // Backing at 60 a second while turning 40 degrees a second draws a circle about 86 in
        // radius, one lap every 9 seconds.
        p.SetPosition(p.position() - p.forward() * 60.0f * deltaTime);
        p.Rotate(Vector3::up(), -40.0f * deltaTime, Space::Self);
    }
    if (Crashed()) return;
    const float range = d.idleToAimRange;
    switch (state) {
        case State::LIFTOFF:
            if (std::fabs(t.position().y - d.baseHeight) > 1.0f) {
                t.LookAt(d.liftOffTarget);
            } else {
                t.LookAt(t.position() + Vector3(t.forward().x, 0.0f, t.forward().z));
                state = State::PATROL;
            }
            break;
        case State::PATROL: {
            SceneObject* patrol = d.patrolObject.get();
            // Once set, targetInRange holds until a run ends, even if the hero leaves the range
            // meanwhile.
            if (!targetInRange) {
                const Vector3 toPatrol = patrol ? patrol->transform().position() - t.position() : t.forward();
                if (patrol && Vector3::Angle(t.forward(), toPatrol) < kSightAngle) {
                    Level();
                    t.LookAt(patrol->transform().position());
                    if (toPatrol.magnitude() < 30.0f) t.Rotate(Vector3::forward(), 30.0f, Space::Self);
                } else if (TargetInSight() && Vector3::Distance(groundPosition, targetData.position) <= range) {
                    Attack();
                    break;
                } else {
                    Circle();
                }
                if (Vector3::Distance(groundPosition, targetData.position) <= range) {
                    targetInRange = true;
                    rotateDirection = -Mathf::Sign(Vector3::Dot(targetData.position, Vector3::Cross(Vector3::up(), t.position())));
                    if (TargetInSight()) Attack();
                }
                break;
            }
            rotateTimer -= deltaTime;
            if (TargetInSight()) {
                Attack();
                break;
            }
            // The timer allows one reversal per 3 seconds spent here; without it the turn would
            // flip every frame near the hero.
            if (Vector3::Distance(groundPosition, targetData.position) < 40.0f && rotateTimer <= 0.0f) {
                rotateTimer = 3.0f;
                rotateDirection = -rotateDirection;
            }
            Circle();
            break;
        }
        case State::FIRE:
            if (fired > 3) {
                if (Vector3::Distance(t.position(), attackPosition) > returnToPatrolDistance) {
                    targetInRange = false;
                    fired = 0;
                    state = State::PATROL;
                }
                break;
            }
            d.currentRof -= deltaTime;
            // Measured to where the hero stood when the run began, not to where he is now.
            if (d.currentRof <= 0.0f && Vector3::Distance(groundPosition, targetPosition) < kBombReach) {
                d.currentRof = d.rof;
                ++fired;
                VehicleGuns::Sound(d.sound, d.barrel.get());
                VehicleGuns::Shoot(d.projectile2, t.position() - Vector3(0, 1.0f, 0), t.forward(), targetData.gameObject.get(), gameObject());
            }
            break;
        case State::INACTIVE: break;
    }
}

}  // namespace rv
