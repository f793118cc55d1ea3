/*
 * Leads a soldier through route_ by setting targetVector to one point after another, so the route
 * must be set before the first AICycle.
 */
#include "soldiers/FlankBehaviour.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "soldiers/BaseScript.h"

namespace rv {

RV_COMPONENT_KIND(FlankBehaviour);

void FlankBehaviour::Initiate() {
    CustomAIBehaviour::Initiate();
    // Squared to match sqrMagnitude in AICycle; without a brain the default of 25 stands for 5
    // units.
    if (BaseScript* b = brain()) closeEnoughSqr_ = b->closeEnoughToPatrolNodeDist * b->closeEnoughToPatrolNodeDist;
}

void FlankBehaviour::AICycle() {
    if (route_.empty()) {
        if (next_ == 0) Log::Warning("FlankBehaviour", "No Flank nodes set!  Please set the array in the inspector");
        next_ = -1;
        return;
    }
    if (!haveNode_) {
        targetVector = route_[static_cast<size_t>(next_)];
        haveNode_ = true;
        return;
    }
    if ((MyPosition() - route_[static_cast<size_t>(next_)]).sqrMagnitude() >= closeEnoughSqr_) return;
    // Passing the last index ends the behaviour.
    ++next_;
    if (next_ >= static_cast<int>(route_.size())) {
        KillBehaviour();
        return;
    }
    targetVector = route_[static_cast<size_t>(next_)];
}

}  // namespace rv
