/*
 * Plays the move of the closest parkour link, then completes the agent's link crossing. Initiate
 * turns aiming off and starts the animation, EachFrame waits for it to finish, and OnEndBehaviour
 * undoes the changes made to the brain.
 */
#include "soldiers/Parkour.h"

#include "platform/scene/ComponentRegistry.h"
#include "soldiers/AnimationScript.h"
#include "soldiers/BaseScript.h"
#include "soldiers/ControllerScript.h"
#include "soldiers/NavmeshInterface.h"
#include "soldiers/RotateToAimGunScript.h"
#include "soldiers/TacticalNavLink.h"

namespace rv {

RV_COMPONENT_KIND(Parkour);

void Parkour::Initiate() {
    CustomAIBehaviour::Initiate();
    BaseScript* b = brain();
    if (!b) return;
    b->inParkour = true;
    // Must be read before SetAiming(false), so that the end restores aiming only if it was on.
    aimWasOn_ = aim() && aim()->isEnabled;
    b->SetAiming(false);
    targetVector = MyPosition();
    ControllerScript* registry = ControllerScript::Current();
    TacticalNavLink* link = registry ? registry->GetClosestParkourLink(MyPosition()) : nullptr;
    if (link && animation()) {
        animation()->PlayParkour(link->animString(), link->Destination() - MyPosition());
        moveStarted_ = true;
    }
}

void Parkour::EachFrame() {
    // If Initiate found no link or animation, the behaviour ends on its first frame.
    if (!moveStarted_ || !animation() || animation()->ParkourFinished()) KillBehaviour();
}

void Parkour::OnEndBehaviour() {
    // A repeated call must not complete a link or switch aiming on a second time.
    if (ended_) return;
    ended_ = true;
    // Without a move (no marked link near) the agent still crosses, or it would stand on the link for good.
    if (NavmeshInterface* n = nav()) n->CompleteLink();
    BaseScript* b = brain();
    if (!b) return;
    b->inParkour = false;
    targetVector = MyPosition();
    if (aimWasOn_) b->SetAiming(true);
}

}  // namespace rv
