/*
 * Steers toward the brain's last heard noise, read anew each cycle, and ends itself once the
 * soldier is engaging.
 */
#include "soldiers/InvestigateSound.h"

#include "platform/scene/ComponentRegistry.h"
#include "soldiers/BaseScript.h"

namespace rv {

RV_COMPONENT_KIND(InvestigateSound);

void InvestigateSound::AICycle() {
    BaseScript* b = brain();
    if (!b) return;
    if (b->engaging) {
        KillBehaviour();
        return;
    }
    targetVector = b->lastHeardNoisePos;
}

}  // namespace rv
