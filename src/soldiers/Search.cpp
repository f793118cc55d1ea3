#include "soldiers/Search.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "soldiers/BaseScript.h"
#include "soldiers/NavmeshInterface.h"

namespace rv {

RV_COMPONENT_KIND(Search);

void Search::AICycle() {
    BaseScript* b = brain();
    if (!b) return;
    SceneObject* target = b->targetTransform.get();
    if (!target) {
        targetVector = MyPosition();
        headingToTarget_ = false;
        return;
    }
    // The agent's path may still lead to an old cover; a search heads for the target from its
    // first cycle and then refreshes the destination whenever it is nearly there.
    NavmeshInterface* n = nav();
    if (!headingToTarget_ || (n && n->RemainingDistance() < b->radiusToCallOffSearch)) {
        targetVector = target->transform().position();
        headingToTarget_ = true;
    }
}

}  // namespace rv
