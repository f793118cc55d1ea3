/*
 * Plays a soldier's stumble as a behaviour that takes over for staggerTime. The first EachFrame
 * checks for room behind the soldier, then stops the agent, aiming and body rotation and starts
 * the animation; later frames only count down. Restore undoes this once, whichever way the
 * behaviour ends.
 */
#include "soldiers/Stagger.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/time/Time.h"
#include "soldiers/AnimationScript.h"
#include "soldiers/BaseScript.h"
#include "soldiers/NavmeshInterface.h"

namespace rv {

RV_COMPONENT_KIND(Stagger);

void Stagger::Initiate() { CustomAIBehaviour::Initiate(); }

void Stagger::EachFrame() {
    BaseScript* b = brain();
    if (!b) return;
    if (!started_) {
        const Vector3 lift{0.0f, 1.0f, 0.0f};
        const Vector3 me = MyPosition();
        const Vector3 behind = me - transform().forward() * b->minDistRequiredToStagger;
        // Tests the line one unit above the ground: with a distance of 2, from the soldier to 2
        // units behind him. If it is blocked, the stumble is dropped before anything was switched
        // off.
        if (!ClearLine(me + lift, behind + lift)) {
            b->isStaggered = false;
            KillBehaviour();
            return;
        }
        started_ = true;
        left_ = b->staggerTime;
        targetVector = me;
        if (NavmeshInterface* n = nav()) n->SetAgentEnabled(false);
        b->SetAiming(false);
        if (AnimationScript* a = animation()) {
            a->StopRot();
            a->PlayStagger();
        }
        return;
    }
    left_ -= time().deltaTime();
    if (left_ > 0.0f) return;
    OnEndBehaviour();
    KillBehaviour();
}

void Stagger::OnEndBehaviour() { Restore(true); }

void Stagger::Restore(bool) {
    // OnEndBehaviour may be reached more than once; only the first call restores.
    if (restored_) return;
    restored_ = true;
    BaseScript* b = brain();
    if (!b) return;
    // Ended on time or cut short by another override: either way the soldier walks on.
    if (started_) {
        if (NavmeshInterface* n = nav()) n->SetAgentEnabled(true);
        if (AnimationScript* a = animation()) a->StartRot();
        if (b->engaging) b->SetAiming(true);
        b->SetSpeed(b->runSpeed);
    }
    b->isStaggered = false;
}

}  // namespace rv
