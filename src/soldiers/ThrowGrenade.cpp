/*
 * Carries out a grenade throw in two timed phases: the wind-up until release, then the rest of the
 * animation. Initiate stops the agent, aiming and body rotation, starts the animation and puts a
 * grenade in the soldier's hand. EachFrame lets it go towards the target and later ends the
 * behaviour. grenade_ is set only while the grenade is in the hand, and this is how OnEndBehaviour
 * tells a throw cut short from a finished one.
 */
#include "soldiers/ThrowGrenade.h"

#include "core/Loader.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/time/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "soldiers/AnimationScript.h"
#include "soldiers/BaseScript.h"
#include "soldiers/GrenadeScript.h"
#include "soldiers/NavmeshInterface.h"

namespace rv {

RV_COMPONENT_KIND(ThrowGrenade);

void ThrowGrenade::Initiate() {
    CustomAIBehaviour::Initiate();
    BaseScript* b = brain();
    if (!b) return;
    releaseIn_ = b->grenadeDelay;
    finishIn_ = b->remainingAnimDelay;
    targetVector = MyPosition();
    if (NavmeshInterface* n = nav()) n->SetAgentEnabled(false);
    b->SetAiming(false);
    if (AnimationScript* a = animation()) {
        a->StopRot();
        a->PlayGrenade();
    }
    // Without a spawn point the grenade hangs on the soldier himself.
    SceneObject* hand = b->grenadeSpawn.get();
    if (!hand) hand = gameObject();
    SceneObject* grenade = b->grenadePrefab.empty() ? nullptr : Loader::LoadTemplate(world(), b->grenadePrefab, hand);
    if (!grenade) {
        Log::Warning("ThrowGrenade", Str(gameObject()->name(), " has no grenade \"", b->grenadePrefab, "\" to throw"));
        // The animation and both timers still run, so the behaviour ends in the usual way, only
        // with nothing thrown.
        return;
    }
    grenade->transform().SetPositionAndRotation(hand->transform().position(), hand->transform().rotation());
    if (GrenadeScript* g = grenade->GetComponent<GrenadeScript>()) g->targetId = b->grenadeThrowerId;
    grenade_ = Ref<SceneObject>(grenade);
}

void ThrowGrenade::EachFrame() {
    BaseScript* b = brain();
    if (!b) return;
    const float dt = time().deltaTime();
    // The second timer starts only after the release: delays of 1 and 2 seconds make the behaviour
    // last about 3.
    if (!released_) {
        releaseIn_ -= dt;
        if (releaseIn_ > 0.0f) return;
        released_ = true;
        if (SceneObject* g = grenade_.get()) {
            // Taken off the hand before it gets its target, so that it no longer moves with the
            // arm.
            g->transform().SetParent(nullptr, true);
            if (GrenadeScript* script = g->GetComponent<GrenadeScript>()) script->SetTarget(b->grenadeTargetPos);
        }
        // Forgotten once thrown, or OnEndBehaviour would drop a grenade already on its way.
        grenade_.reset();
        return;
    }
    finishIn_ -= dt;
    if (finishIn_ > 0.0f) return;
    OnEndBehaviour();
    KillBehaviour();
}

void ThrowGrenade::OnEndBehaviour() {
    if (SceneObject* g = grenade_.get()) {
        // Cut short with the grenade still in the hand: it falls where the soldier stands.
        g->transform().SetParent(nullptr, true);
        if (GrenadeScript* script = g->GetComponent<GrenadeScript>()) script->DropGrenade();
    }
    grenade_.reset();
    Restore();
}

void ThrowGrenade::Restore() {
    // Runs once, even if the end of the behaviour is reported again.
    if (restored_) return;
    restored_ = true;
    BaseScript* b = brain();
    if (!b) return;
    if (NavmeshInterface* n = nav()) n->SetAgentEnabled(true);
    if (AnimationScript* a = animation()) a->StartRot();
    // Aiming comes back only if the fight is still on.
    if (b->engaging) b->SetAiming(true);
    b->SetSpeed(b->runSpeed);
    b->isStaggered = false;
}

}  // namespace rv
