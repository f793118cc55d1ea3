/*
 * Filters a candidate list down to the objects still in play and ranks them by distance over the
 * ground. The Nearest that returns a vector wraps the one that fills the caller's lists, so both
 * rank alike. The pointers handed out are borrowed from the candidates and are good only while
 * those objects exist.
 */
#include "ui/MissionTargets.h"

#include <algorithm>

#include "characters/Character.h"
#include "core/GameLayers.h"
#include "combat/Destructible.h"
#include "platform/scene/SceneObject.h"
#include "ui/GamePanel.h"

namespace rv {

// The first component found decides: with a Character present, a Destructible on the same object
// is not asked. An object of no known kind counts as living.
bool MissionTargets::IsLiving(const SceneObject& anObject) {
    if (anObject.isDestroyPending()) return false;
    if (const Character* c = anObject.GetComponent<Character>()) return !c->characterData.playerDead;
    if (const Destructible* d = anObject.GetComponent<Destructible>()) return !d->destructibleData.destroyed;
    if (anObject.layer() == GameLayers::Vehicles && GamePanel::vehicleHealth) {
        float health = 0.0f, maxHealth = 0.0f;
        return GamePanel::vehicleHealth(const_cast<SceneObject&>(anObject), health, maxHealth);
    }
    return true;
}

std::vector<SceneObject*> MissionTargets::Nearest(const std::vector<SceneObject*>& aCandidates, const Vector3& aFrom,
                                                  size_t aCount) {
    std::vector<Ranked> ranked;
    std::vector<SceneObject*> nearest;
    Nearest(aCandidates, aFrom, aCount, ranked, nearest);
    return nearest;
}

void MissionTargets::Nearest(const std::vector<SceneObject*>& aCandidates, const Vector3& aFrom, size_t aCount,
                             std::vector<Ranked>& aScratch, std::vector<SceneObject*>& aNearest) {
    aScratch.clear();
    aNearest.clear();
    for (SceneObject* o : aCandidates) {
        if (!o || !IsLiving(*o)) continue;
        Vector3 d = o->transform().position() - aFrom;
        // Height is left out and squares rank like the distances themselves: an offset of (3, 50,
        // 4) gives 25.
        aScratch.push_back({d.x * d.x + d.z * d.z, aScratch.size(), o});
    }
    // Equal distances keep the candidates' order (what a stable sort gives, without its buffer).
    std::sort(aScratch.begin(), aScratch.end(), [](const Ranked& a, const Ranked& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.order < b.order;
    });
    for (size_t i = 0; i < aScratch.size() && i < aCount; ++i) aNearest.push_back(aScratch[i].object);
}

}  // namespace rv
