#include "characters/HeroTargetData.h"

#include "characters/Character.h"
#include "characters/Ravozi.h"
#include "core/Scripts.h"

namespace rv {

HeroTargetData HeroTargetData::From(const Vector3& aViewer) {
    HeroTargetData t;
    auto* hero = Ravozi::Current();
    if (!hero || hero->characterData.playerDead) return t;
    // While he drives, his own object is hidden: the vehicle he sits in is what AIs aim at.
    SceneObject* followed = hero->gameObject();
    if (auto* ravozi = dynamic_cast<Ravozi*>(hero); ravozi && ravozi->vehicleData.isInVehicle && ravozi->vehicleData.vehicle)
        followed = ravozi->vehicleData.vehicle.get();
    if (!followed->activeInHierarchy()) return t;
    t.target = true;
    t.gameObject = followed;
    t.position = followed->transform().position();
    Vector3 d = t.position - aViewer;
    t.distance = d.magnitude();
    t.distanceLeveled = Vector3(d.x, 0.0f, d.z).magnitude();
    // Positive when the viewer stands above the hero.
    t.verticalOffset = aViewer.y - t.position.y;
    return t;
}

}  // namespace rv
