/*
 * Steers a soldier straight at its key transform or target by writing the destination into
 * targetVector each brain cycle.
 */
#include "soldiers/ChargeTarget.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "soldiers/BaseScript.h"

namespace rv {

RV_COMPONENT_KIND(ChargeTarget);

void ChargeTarget::AICycle() {
    BaseScript* b = brain();
    if (!b) return;
    if (SceneObject* key = b->keyTransform.get()) {
        targetVector = key->transform().position();
        return;
    }
    SceneObject* target = b->targetTransform.get();
    // With no target the previous destination stays in force.
    if (!target) return;
    const Vector3 me = MyPosition();
    const Vector3 at = target->transform().position();
    const float close = b->minDistToTargetIfNotInCover;
    SceneObject* aimAt = b->losTargetTransform.get();
    // Being close isn't enough: at 4 units with a limit of 5, a blocked line still sends the
    // soldier on towards the target.
    if ((at - me).sqrMagnitude() < close * close && ClearLine(b->GetEyePos(), aimAt ? aimAt->transform().position() : at))
        targetVector = me;
    else
        targetVector = at;
}

}  // namespace rv
