#include "soldiers/SoldierWiring.h"

#include "combat/DamageEntries.h"
#include "platform/scene/SceneObject.h"
#include "soldiers/HitBox.h"

namespace rv {

void SoldierWiring::Connect() {
    // The hero's shots and blasts carry shooter id 0 and kill kind 0.
    DamageEntries::soldierHitBox = [](SceneObject& anObject, float anAmount) {
        HitBox* box = anObject.GetComponent<HitBox>();
        if (!box) return false;
        box->Damage(anAmount, 0, 0);
        return true;
    };
}

}  // namespace rv
