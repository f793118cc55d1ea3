/*
 * Each AI cycle keeps the current targetVector until its path is nearly walked, then draws a new
 * one from a flat square around the centre.
 */
#include "soldiers/Wander.h"

#include "platform/core/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "soldiers/BaseScript.h"
#include "soldiers/NavmeshInterface.h"

namespace rv {

RV_COMPONENT_KIND(Wander);

void Wander::AICycle() {
    BaseScript* b = brain();
    NavmeshInterface* n = nav();
    if (!b || !n) return;
    if (havePoint_ && (n->PathPending() || n->RemainingDistance() >= b->distToChooseNewWanderPoint)) return;
    SceneObject* key = b->keyTransform.get();
    const Vector3 centre = key ? key->transform().position() : MyPosition();
    const float u1 = random().Value();
    const float u2 = random().Value();
    // With a wanderDiameter of 20, u1 = 0.75 moves x by +5; y stays at the centre's height.
    targetVector = centre + Vector3{(u1 - 0.5f) * b->wanderDiameter, 0.0f, (u2 - 0.5f) * b->wanderDiameter};
    havePoint_ = true;
}

}  // namespace rv
