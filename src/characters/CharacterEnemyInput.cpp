/*
 * Drives an enemy through a small state machine that writes movement and fire wishes for its
 * character to read. InitializeSpecific loads the tuning, finds the ground under the spawn point
 * and shortens the walk to the post if something blocks it. Update then refreshes the hero's
 * distances each unpaused frame and runs one state: the walk out, waiting, closing in or shooting.
 * The ledge probe and the attack test share AIData.attackRadius, which is how a ledge turns an
 * approach into a long-range attack.
 */
#include "characters/CharacterEnemyInput.h"

#include <algorithm>

#include "characters/Enemy.h"
#include "core/GameLayers.h"
#include "core/Data.h"
#include "core/Dictionary.h"
#include "core/GenericFunctionsScript.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"

namespace rv {

RV_COMPONENT_KIND(CharacterEnemyInput);

void CharacterEnemyInput::InitializeSpecific() {
    Enemy* e = gameObject()->GetComponent<Enemy>();
    enemy = e;
    AIData = CharacterEnemyData();
    if (e) {
        const Dictionary& table = *Data::Shared->Get("CharactersAIData").d();
        GenericFunctionsScript::ParseDictionaryToClass(*table.Get(e->characterData.AIData).d(), AIData);
    }
    // Overrides any value the content gave this field. It must follow the parse, because the ledge
    // probe restores attackRadius from it.
    AIData.sourceAttackRadius = AIData.attackRadius;
    Vector3 p = transform().position();
    targetData = HeroTargetData::From(p);

    PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
    CharacterController* capsule = gameObject()->GetComponent<CharacterController>();
    sourceLocation = p;
    RaycastHit hit;
    // An enemy that spawns in the air takes the ground below as its source. The ray starts one
    // unit up and is 10 long, so it reaches 9 units below the position.
    if (!(capsule && capsule->isGrounded()) && physics &&
        physics->Raycast(p + Vector3(0, 1, 0), Vector3::down(), hit, 10.0f, GameLayers::kProjectileMask))
        sourceLocation = hit.point;

    targetLocation = e ? e->targetLocation : p;
    Vector3 from = p + Vector3(0, 1, 0);
    Vector3 to = targetLocation + Vector3(0, 1, 0);
    float length = (to - from).magnitude();
    if (physics && length > 0.0f && physics->Raycast(from, (to - from) / length, hit, length, GameLayers::kProjectileMask))
        targetLocation = ShortenedTarget(p, (to - from) / length, hit.distance);

    speed = e ? e->characterData.speed : 1.0f;
    // Time allowed for the walk: 12 units at speed 3 give 4 seconds. A speed of zero gives no
    // time, so the first SPAWN update ends the walk.
    targetLocationTimer = speed > 0.0f ? (targetLocation - p).magnitude() / speed : 0.0f;
}

Vector3 CharacterEnemyInput::ShortenedTarget(const Vector3& aFrom, const Vector3& aDirection, float aHitDistance) {
    // Along the ray that found the obstacle, never behind the enemy.
    Vector3 flat(aDirection.x, 0.0f, aDirection.z);
    // Stops half a unit short at the height of `aFrom`: an obstacle at 4 gives a walk of 3.5, one
    // at 0.3 gives none.
    return aFrom + flat.normalized() * std::max(0.0f, aHitDistance - 0.5f);
}

bool CharacterEnemyInput::CheckFutureVerticalOffset(const Vector3& from) {
    // Restoring first keeps the tripling from building up over repeated probes: a radius of 10
    // becomes 30, never 90.
    AIData.attackRadius = AIData.sourceAttackRadius;
    PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
    // The probe starts one unit up and one ahead and is 1.5 long, so ground more than 0.5 below
    // `from` counts as a ledge.
    Vector3 start = from + Vector3(0, 1, 0) + transform().forward();
    if (physics && physics->Raycast(start, Vector3::down(), 1.5f, GameLayers::kProjectileMask)) return true;
    AIData.attackRadius = AIData.sourceAttackRadius * 3.0f;
    return false;
}

void CharacterEnemyInput::Face(const Vector3& aPoint) {
    Vector3 d = aPoint - transform().position();
    d.y = 0.0f;
    if (d.sqrMagnitude() < 1e-8f) return;
    transform().SetRotation(Quaternion::LookRotation(d.normalized(), Vector3::up()));
}

void CharacterEnemyInput::Update() {
    if (Data::pause) return;
    Vector3 p = transform().position();
    targetData = HeroTargetData::From(p);
    verticallyInRange = std::abs(targetData.verticalOffset) <= 0.5f;
    switch (state) {
        case States::SPAWN: {
            Face(targetLocation);
            targetLocationTimer -= time().deltaTime();
            Vector3 flat = targetLocation - p;
            flat.y = 0.0f;
            if (flat.magnitude() <= 0.5f || targetLocationTimer <= 0.0f || !CheckFutureVerticalOffset(sourceLocation))
                state = States::IDLE;
            // Tested after the end of the walk, so a hero within the home radius wins over IDLE.
            if (targetData.distance <= AIData.homeRadius) state = States::HOME;
            verAxis = 1.0f;
            break;
        }
        case States::IDLE:
            if (targetData.distance <= AIData.homeRadius) state = States::HOME;
            verAxis = 0.0f;
            primaryFire = false;
            break;
        case States::HOME:
            Face(targetData.position);
            // Tested before the probe, so a radius tripled in an earlier frame counts here. With
            // radius 10 and the hero 20 away at a ledge, one frame sets 30 and goes to IDLE, the
            // next returns to HOME, and the third finds 20 within 30 and attacks.
            if (targetData.distanceLeveled <= AIData.attackRadius) {
                state = States::ATTACK;
            } else if (targetData.distance <= AIData.homeRadius) {
                if (CheckFutureVerticalOffset(p)) {
                    primaryFire = false;
                    verAxis = 1.0f;
                } else {
                    verAxis = 0.0f;
                    state = States::IDLE;
                }
            } else {
                state = States::IDLE;
            }
            break;
        case States::ATTACK:
            if (targetData.distance > AIData.homeRadius || !targetInSight) {
                state = States::IDLE;
            } else if (targetData.distanceLeveled > AIData.attackRadius) {
                state = States::HOME;
            } else {
                Face(targetData.position);
                primaryFire = true;
                verAxis = 0.0f;
            }
            break;
        case States::SPAWNHOME:
            break;
    }
}

Vector3 CharacterEnemyInput::GetBulletDirection(const Vector3& aPosition) {
    // Aims one unit above the target's position; without a target the shot goes straight ahead.
    if (targetData.target) return ((targetData.position + Vector3(0, 1, 0)) - aPosition).normalized();
    return transform().forward();
}

void CharacterEnemyInput::Reset() {
    horAxis = verAxis = 0.0f;
    primaryFire = dive = jump = false;
    // IDLE rather than SPAWN, so a reset enemy does not take up its walk to the post again.
    state = States::IDLE;
}

}  // namespace rv
