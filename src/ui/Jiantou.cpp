/*
 * Polls the hero each frame and hides its own object once; done_ keeps it inert if it is activated
 * again.
 */
#include "ui/Jiantou.h"

#include "characters/Ravozi.h"
#include "core/Scripts.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"

namespace rv {

void Jiantou::Update() {
    if (done_) return;
    auto* hero = Ravozi::Current();
    if (!hero || !hero->vehicleData.isInVehicle) return;
    done_ = true;
    gameObject()->SetActive(false);
}

RV_COMPONENT_KIND(Jiantou);

}  // namespace rv
