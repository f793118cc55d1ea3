/*
 * Steers a soldier between hiding spots and open ground by writing targetVector. AICycle follows
 * the cover held or asks the finder for one and hands a find to SetCover, which stores the
 * positions in the brain, claims the spot and starts the leave timer. Update runs the clocks
 * between cycles, and LeaveTimerStep ends the stay when its time is up or the spot stops being
 * safe. LeaveCover releases the claim and also runs when the behaviour ends or is destroyed.
 * Initiate has to come first, because the work depends on the brain it looks up.
 */
#include "soldiers/Cover.h"

#include "platform/core/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/time/Time.h"
#include "platform/scene/SceneObject.h"
#include "soldiers/AnimationScript.h"
#include "soldiers/BaseScript.h"
#include "soldiers/ControllerScript.h"
#include "soldiers/CoverFinderScript.h"
#include "soldiers/CoverNodeScript.h"
#include "soldiers/GunScript.h"
#include "soldiers/NavmeshInterface.h"
#include "soldiers/SoldierBattleLink.h"
#include "soldiers/SoundScript.h"
#include "soldiers/TargetScript.h"

namespace rv {

RV_COMPONENT_KIND(Cover);

void Cover::DescribeFields(FieldTable& f) {
    CustomAIBehaviour::DescribeFields(f);
    f.Add("maxTimeTilNoCoverCharge", &Cover::maxTimeTilNoCoverCharge);
}

void Cover::Initiate() {
    CustomAIBehaviour::Initiate();
    if (BaseScript* b = brain()) {
        maxTimeInCover = b->maxTimeInCover;
        minTimeInCover = b->minTimeInCover;
        // Squared so that AICycle can compare it with a squared distance: 5 in the brain becomes
        // 25 here, and a target 4 away gives 16, which is near enough. Reading the brain's value
        // again keeps a second Initiate from squaring twice.
        minDistToTargetIfNotInCover = b->minDistToTargetIfNotInCover * b->minDistToTargetIfNotInCover;
    }
    timeTilNoCoverCharge = maxTimeTilNoCoverCharge;
    if (NavmeshInterface* n = nav()) origAgentStoppingDist_ = n->stoppingDistance();
}

// Node cover is recorded in the brain and dynamic cover by the flag here, so both have to be
// asked.
bool Cover::HoldsCover() const {
    const BaseScript* b = brain();
    return foundDynamicCover || (b && b->currentCoverNodeScript);
}

void Cover::AICycle() {
    BaseScript* b = brain();
    if (!b) return;
    SceneObject* target = b->targetTransform.get();
    if (CoverFinderScript* finder = coverFinder()) {
        if (HoldsCover()) {
            GunScript* g = gun();
            // Without advanced cover the soldier moves to the firing position while its gun fires
            // and back to hiding afterwards; with it, the hiding position stays the goal.
            targetVector = !b->useAdvancedCover && g && g->IsFiring() && b->shouldFireFromCover ? b->currentCoverNodeFiringPos
                                                                                               : b->currentCoverNodePos;
            NavmeshInterface* n = nav();
            // A partial path stops short of the spot, so the cover is given up and a later cycle
            // searches again.
            if (n && n->PathPartial()) {
                LeaveCover();
                return;
            }
            if (b->inCover) return;
            Vector3 off = MyPosition() - targetVector;
            // Height is left out so that a pivot above or below the spot does not hold off
            // arrival. At 0.3 off on both x and z the squared distance is 0.18, under 0.25, which
            // counts as arrived.
            off.y = 0.0f;
            if ((n && n->ReachedDestination()) || off.sqrMagnitude() <= kArrivalDistance * kArrivalDistance) b->inCover = true;
            return;
        }
        CoverData found = finder->FindStaticCover(target, b->keyTransform.get());
        if (found.foundCover) {
            SetCover(found.hidingPosition, found.firingPosition, found.isDynamicCover, found.coverNodeScript.get());
            if (SoundScript* s = sound()) s->PlayCoverAudio();
            return;
        }
    }
    // Until the wait has dropped below zero, targetVector keeps its last value. After that the
    // soldier closes in, and holds its ground once the target is near and in clear sight.
    if (target && timeTilNoCoverCharge < 0.0f) {
        const Vector3 me = MyPosition();
        const Vector3 at = target->transform().position();
        if ((at - me).sqrMagnitude() < minDistToTargetIfNotInCover && ClearLine(b->GetEyePos(), TargetScript::AimPointOf(*target)))
            targetVector = me;
        else
            targetVector = at;
    }
}

void Cover::Update() {
    BaseScript* b = brain();
    SoldierBattleLink* link = SoldierBattleLink::Current();
    if (!b || b->dead() || !link || !link->IsInGame()) return;
    const float dt = time().deltaTime();
    if (!HoldsCover()) timeTilNoCoverCharge -= dt;
    if (!leaveTimerRunning_) return;
    leaveStepIn_ -= dt;
    if (leaveStepIn_ > 0.0f) return;
    // Adding the interval carries the overshoot on: a step that came 0.02 s late with an interval
    // of 1 is followed by one in 0.98 s. An interval of zero or less is replaced by 1 s, as it
    // would otherwise step on every frame.
    leaveStepIn_ += b->timeBetweenSafetyChecks > 0.0f ? b->timeBetweenSafetyChecks : 1.0f;
    LeaveTimerStep();
}

// Does not release a cover already held. AICycle calls it with none held; any other caller must
// call LeaveCover first, or the old claim stays.
void Cover::SetCover(const Vector3& hidingPos, const Vector3& firingPos, bool isDynamicCover, CoverNodeScript* node) {
    BaseScript* b = brain();
    if (!b) return;
    timeTilNoCoverCharge = maxTimeTilNoCoverCharge;
    b->currentCoverNodePos = hidingPos;
    b->currentCoverNodeFiringPos = firingPos;
    b->inCover = false;
    // With no stopping distance the agent goes right up to the spot; LeaveCover puts the original
    // distance back.
    if (NavmeshInterface* n = nav()) n->SetStoppingDistance(0.0f);
    if (isDynamicCover) {
        foundDynamicCover = true;
        if (ControllerScript* r = ControllerScript::Current()) r->AddACoverSpot(firingPos);
    } else if (node) {
        b->currentCoverNodeScript = Ref<CoverNodeScript>(node);
        node->setOccupied(true);
        if (b->useAdvancedCover)
            if (AnimationScript* a = animation()) a->StartAdvancedCover(node->advancedCoverDirection, node->faceDir);
    }
    targetVector = hidingPos;
    // The stay is timed from taking the cover, so a soldier that never gets there lets it go.
    SetTimeToLeaveCover(minTimeInCover + random().Value() * (maxTimeInCover - minTimeInCover));
}

void Cover::SetTimeToLeaveCover(float time) {
    // One timer per behaviour: a new cover restarts it, so an old cover's timer cannot end the new one.
    leaveTime_ = time;
    // Zero lets the first step fall in the next Update that runs the timer, not a full interval
    // later.
    leaveStepIn_ = 0.0f;
    leaveTimerRunning_ = true;
}

void Cover::LeaveTimerStep() {
    BaseScript* b = brain();
    if (!b) return;
    if (leaveTime_ <= 0.0f) {
        leaveTimerRunning_ = false;
        if (HoldsCover()) LeaveCover();
        return;
    }
    if (!HoldsCover()) {
        leaveTimerRunning_ = false;
        return;
    }
    // Time left is counted in steps, not seconds: a stay of 6 is used up by 6 steps in cover or 24
    // on the way, and the step after that leaves.
    leaveTime_ -= b->inCover ? 1.0f : 0.25f;
    SceneObject* target = b->targetTransform.get();
    if (!target) return;
    const Vector3 at = TargetScript::AimPointOf(*target);
    if (CoverNodeScript* node = b->currentCoverNodeScript.get()) {
        if (!node->CheckForSafety(at)) LeaveCover();
    } else if (foundDynamicCover && ClearLine(b->currentCoverNodePos, at)) {
        LeaveCover();
    }
}

// Can run twice, from OnEndBehaviour and then OnDestroy. The first run clears the node and the
// flag, so the second finds no claim to release.
void Cover::LeaveCover() {
    BaseScript* b = brain();
    leaveTimerRunning_ = false;
    if (!b) return;
    if (CoverNodeScript* node = b->currentCoverNodeScript.get()) {
        node->setOccupied(false);
        b->currentCoverNodeScript.reset();
    } else if (foundDynamicCover) {
        // This must be the same point SetCover gave to AddACoverSpot, so the brain's firing
        // position may not change while the cover is held.
        if (ControllerScript* r = ControllerScript::Current()) r->RemoveACoverSpot(b->currentCoverNodeFiringPos);
    }
    b->inCover = false;
    foundDynamicCover = false;
    if (NavmeshInterface* n = nav()) n->SetStoppingDistance(origAgentStoppingDist_);
    // Forgetting the last cover lets the combat-range search choose the same spot again.
    if (!b->shouldFireFromCover)
        if (CoverFinderScript* finder = coverFinder()) finder->ResetLastCoverPos();
    if (b->useAdvancedCover)
        if (AnimationScript* a = animation()) a->EndAdvancedCover();
}

}  // namespace rv
