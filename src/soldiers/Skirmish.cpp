/*
 * Alternates between walking to a random point around the target and waiting there. AICycle keeps
 * the state: havePoint_ marks a walk in progress, counter_ delays the arrival test and wait_
 * spaces the points. PointAround turns three random numbers into a position.
 */
#include "soldiers/Skirmish.h"

#include "platform/core/Random.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "soldiers/BaseScript.h"
#include "soldiers/NavmeshInterface.h"

namespace rv {

RV_COMPONENT_KIND(Skirmish);

void Skirmish::Initiate() {
    CustomAIBehaviour::Initiate();
    if (BaseScript* b = brain()) {
        minSkirmishDistFromTarget = b->minSkirmishDistFromTarget;
        maxSkirmishDistFromTarget = b->maxSkirmishDistFromTarget;
        canCrossBehindTarget = b->canCrossBehindTarget;
        maxTimeToWaitAtEachSkirmishPoint = b->maxTimeToWaitAtEachSkirmishPoint;
    }
}

Vector3 Skirmish::PointAround(const Vector3& targetPos, float u1, float u2, float u3) const {
    Vector3 d{u1 - 0.5f, 0.0f, u2 - 0.5f};
    // A positive product means the point would lie beyond the target as seen from the soldier, so
    // the direction is reversed to the near side.
    if (!canCrossBehindTarget && Vector3::Dot(d, targetPos - MyPosition()) > 0.0f) d = d * -1.0f;
    // u3 sets the distance within the ring: 0.5 between 7 and 20 gives 13.5.
    Vector3 point = targetPos + d.normalized() * (minSkirmishDistFromTarget + u3 * (maxSkirmishDistFromTarget - minSkirmishDistFromTarget));
    const float lift = brain() ? brain()->dodgingClearHeight : 1.0f;
    RaycastHit hit;
    const Vector3 from = targetPos + Vector3{0.0f, lift, 0.0f};
    const Vector3 to = point + Vector3{0.0f, lift, 0.0f};
    // When something blocks the line from the target, the point moves to the obstruction but keeps
    // its own height.
    if (PhysicsWorld* physics = world().GetSystem<PhysicsWorld>(); physics && physics->Linecast(from, to, hit, layerMask()))
        point = Vector3{hit.point.x, point.y, hit.point.z};
    return point;
}

void Skirmish::AICycle() {
    BaseScript* b = brain();
    NavmeshInterface* n = nav();
    if (!b) return;
    SceneObject* target = b->targetTransform.get();
    if (havePoint_) {
        // The count keeps an arrival at the previous point from being taken for the new one. Set
        // to 5 and lowered in the same cycle, it first allows this test six cycles after the
        // choice.
        if (counter_ < 0 && n && n->ReachedDestination() && !b->usingDynamicObject) {
            havePoint_ = false;
            wait_ = maxTimeToWaitAtEachSkirmishPoint * random().Value();
        }
    } else if (wait_ <= 0.0f && target) {
        const float u1 = random().Value();
        const float u2 = random().Value();
        const float u3 = random().Value();
        const Vector3 point = PointAround(target->transform().position(), u1, u2, u3);
        // A zero vector counts as no point: the soldier heads for the target and draws again next
        // cycle.
        if (point == Vector3{}) {
            targetVector = target->transform().position();
        } else {
            targetVector = point;
            havePoint_ = true;
            counter_ = 5;
        }
    }
    --counter_;
    // Time passes in steps of cycleTime, so the wait is right only if AICycle runs at that
    // interval.
    wait_ -= b->cycleTime;
}

}  // namespace rv
