/*
 * Runs one sideways step for a soldier. AICycle picks a side, tests the way to the end point and
 * switches brain, navmesh agent and animation over to the dodge; EachFrame then ends it on arrival
 * or timeout. Initiate has to run first, because it saves the agent settings that OnEndBehaviour
 * puts back.
 */
#include "soldiers/Dodge.h"

#include "platform/core/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/time/Time.h"
#include "soldiers/AnimationScript.h"
#include "soldiers/BaseScript.h"
#include "soldiers/NavmeshInterface.h"

namespace rv {

RV_COMPONENT_KIND(Dodge);

void Dodge::Initiate() {
    CustomAIBehaviour::Initiate();
    if (NavmeshInterface* n = nav()) {
        origStoppingDistance_ = n->stoppingDistance();
        origAcceleration_ = n->acceleration();
    }
}

float Dodge::maxDodgeTime() const {
    const BaseScript* b = brain();
    const float planned = b ? b->dodgingTime : 0.5f;
    // With the fallback of 0.5 s the limit is 0.5 * 3 + 0.5 = 2 s.
    return planned * 3.0f + 0.5f;
}

void Dodge::AICycle() {
    BaseScript* b = brain();
    // started_ is not reset in this class, so one instance dodges at most once.
    if (!b || b->isDodging || started_) return;
    const Vector3 right = transform().right();
    const Vector3 side = random().Value() < 0.5f ? right : right * -1.0f;
    const Vector3 me = MyPosition();
    const Vector3 point = me + side * (b->dodgingSpeed * b->dodgingTime);
    // A blocked side ends the behaviour before any setting is changed, so there is nothing to
    // restore.
    if (!ClearLine(me + b->dodgeClearHeightCheckPos, point + b->dodgeClearHeightCheckPos)) {
        KillBehaviour();
        return;
    }
    targetVector = point;
    started_ = true;
    elapsed_ = 0.0f;
    b->isDodging = true;
    b->SetSpeed(b->dodgingSpeed);
    if (NavmeshInterface* n = nav()) {
        n->SetStoppingDistance(0.0f);
        n->SetAcceleration(10000.0f);
    }
    b->SetAiming(false);
    if (AnimationScript* a = animation()) {
        a->StopRot();
        a->PlayDodge();
    }
}

void Dodge::EachFrame() {
    if (!started_) return;
    elapsed_ += time().deltaTime();
    // Over once the side-step point is reached, or when it takes far longer than planned.
    NavmeshInterface* n = nav();
    // The brain's vectorLast must match this dodge's point, so reaching some other destination
    // does not count.
    const bool arrived = n && brain() && brain()->vectorLast == targetVector && n->ReachedDestination();
    if (arrived || elapsed_ > maxDodgeTime()) Finish();
}

void Dodge::Finish() {
    OnEndBehaviour();
    KillBehaviour();
}

void Dodge::OnEndBehaviour() {
    // Without a start there is nothing to undo, and restored_ turns a second call into a no-op.
    if (!started_ || restored_) return;
    restored_ = true;
    BaseScript* b = brain();
    if (AnimationScript* a = animation()) a->StartRot();
    if (NavmeshInterface* n = nav()) {
        n->SetAcceleration(origAcceleration_);
        n->SetStoppingDistance(origStoppingDistance_);
    }
    if (!b) return;
    if (b->engaging) b->SetAiming(true);
    b->SetSpeed(b->runSpeed);
    b->isDodging = false;
}

}  // namespace rv
