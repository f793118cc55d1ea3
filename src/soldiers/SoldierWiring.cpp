#include "soldiers/SoldierWiring.h"

#include "combat/DamageEntries.h"
#include "combat/SoldierHitBoxes.h"
#include "platform/scene/SceneObject.h"
#include "soldiers/HitBox.h"

namespace rv {

namespace {
// The hero's shots and blasts carry shooter id 0 and kill kind 0.
class HeroHitsOnSoldiers final : public SoldierHitBoxes {
public:
    bool Damage(SceneObject& anObject, float anAmount) override {
        HitBox* box = anObject.GetComponent<HitBox>();
        if (!box) return false;
        box->Damage(anAmount, 0, 0);
        return true;
    }
};
}  // namespace

void SoldierWiring::Connect() {
    static HeroHitsOnSoldiers heroHits;
    DamageEntries::soldiers = &heroHits;
}

}  // namespace rv
