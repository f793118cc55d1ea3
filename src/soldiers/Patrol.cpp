/*
 * Steers through the brain's patrol points, moving on when the current one is close enough.
 */
#include "soldiers/Patrol.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "soldiers/BaseScript.h"

namespace rv {

RV_COMPONENT_KIND(Patrol);

void Patrol::Initiate() {
    CustomAIBehaviour::Initiate();
    // Squared once here so that AICycle can compare squared lengths without a root.
    if (BaseScript* b = brain()) closeEnoughSqr_ = b->closeEnoughToPatrolNodeDist * b->closeEnoughToPatrolNodeDist;
}

void Patrol::AICycle() {
    BaseScript* b = brain();
    if (!b) return;
    const auto& nodes = b->patrolNodes;
    if (nodes.empty()) {
        if (!warned_)
            Log::Warning("Patrol", "No patrol nodes set!  Please set the array in the inspector, via script, or change the AI's non-engaging behavior");
        warned_ = true;
        return;
    }
    // The list belongs to the brain and may have become shorter since the last cycle.
    if (node_ >= static_cast<int>(nodes.size())) node_ = 0;
    if ((MyPosition() - nodes[static_cast<size_t>(node_)]).sqrMagnitude() < closeEnoughSqr_)
        node_ = (node_ + 1) % static_cast<int>(nodes.size());
    targetVector = nodes[static_cast<size_t>(node_)];
}

}  // namespace rv
