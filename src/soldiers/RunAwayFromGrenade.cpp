/*
 * Picks one escape point when the behaviour starts and runs there until it arrives, the grenade is
 * gone or the time is up. Initiate chooses the point, EachFrame counts the time and AICycle
 * decides when to stop.
 */
#include "soldiers/RunAwayFromGrenade.h"

#include "platform/core/Random.h"
#include "platform/nav/NavMeshHit.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/time/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "soldiers/BaseScript.h"
#include "soldiers/NavmeshInterface.h"

namespace rv {

RV_COMPONENT_KIND(RunAwayFromGrenade);

void RunAwayFromGrenade::Initiate() {
    CustomAIBehaviour::Initiate();
    BaseScript* b = brain();
    if (!b) return;
    SceneObject* grenade = b->transformToRunFrom.get();
    const Vector3 from = grenade ? grenade->transform().position() : MyPosition();
    const float d = b->distToRunFromGrenades;
    const float u1 = random().Value();
    const float u2 = random().Value();
    // The draw covers a square with side d centred on the grenade: for d = 10, a u1 of 0.9 shifts
    // x by 4.
    const Vector3 wanted = from + Vector3{(u1 - 0.5f) * d, 0.0f, (u2 - 0.5f) * d};
    NavMeshHit hit;
    NavigationSystem* navigation = world().GetSystem<NavigationSystem>();
    if (navigation && navigation->SamplePosition(wanted, d, hit)) {
        targetVector = hit.position;
    } else {
        // No mesh near the drawn point: straight away from the grenade.
        Vector3 away = MyPosition() - from;
        // Dropping the height difference makes the whole distance d horizontal.
        away.y = 0.0f;
        targetVector = MyPosition() + away.normalized() * d;
    }
    // Handed over at once, so the first cycle sees a path on its way, not the last one's end.
    if (NavmeshInterface* n = nav()) n->SetDestination(targetVector);
}

void RunAwayFromGrenade::EachFrame() { giveUp_ -= time().deltaTime(); }

void RunAwayFromGrenade::AICycle() {
    BaseScript* b = brain();
    NavmeshInterface* n = nav();
    const bool grenadeLeft = b && b->transformToRunFrom;
    // A pending path counts as still running, since its remaining distance is not settled yet.
    // With the agent switched off the distance reads as infinite, so only the timer or the
    // grenade's end stops the run.
    if (giveUp_ >= 0.0f && grenadeLeft && n && (n->PathPending() || n->RemainingDistance() >= 1.0f)) return;
    KillBehaviour();
}

}  // namespace rv
