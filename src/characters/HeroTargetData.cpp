/*
 * Takes a snapshot of the global hero relative to a viewer, or returns the defaults when he cannot
 * be a target.
 */
#include "characters/HeroTargetData.h"

#include "characters/Character.h"
#include "core/Scripts.h"

namespace rv {

HeroTargetData HeroTargetData::From(const Vector3& aViewer) {
    HeroTargetData t;
    auto* hero = dynamic_cast<Character*>(Scripts::hammer.get());
    if (!hero || hero->characterData.playerDead || !hero->gameObject()->activeInHierarchy()) return t;
    t.target = true;
    t.gameObject = hero->gameObject();
    t.position = hero->transform().position();
    // An offset of (3, 12, 4) gives distance 13, levelled distance 5 and vertical offset 12.
    Vector3 d = t.position - aViewer;
    t.distance = d.magnitude();
    t.distanceLeveled = Vector3(d.x, 0.0f, d.z).magnitude();
    t.verticalOffset = d.y;
    return t;
}

}  // namespace rv
