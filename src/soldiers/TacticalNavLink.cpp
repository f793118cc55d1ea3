/*
 * Registers a parkour link with the current controller and tells where the link starts and ends.
 */
#include "soldiers/TacticalNavLink.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "soldiers/ControllerScript.h"

namespace rv {

RV_COMPONENT_KIND(TacticalNavLink);

void TacticalNavLink::DescribeFields(FieldTable& f) {
    f.AddEnum("animtype", &TacticalNavLink::animtype, {"None", "Leap", "Vault"})
        .Add("destTransform", &TacticalNavLink::destTransform)
        .Add("destination", &TacticalNavLink::destination)
        .Add("visualize", &TacticalNavLink::visualize)
        .Add("visualizationRadius", &TacticalNavLink::visualizationRadius);
}

// registered_ keeps the link from being added twice, and stays false when there is no controller.
void TacticalNavLink::Start() {
    if (registered_) return;
    if (ControllerScript* r = ControllerScript::Current()) {
        r->AddParkourLink(*this);
        registered_ = true;
    }
}

Vector3 TacticalNavLink::position() const { return transform().position(); }

// Read anew at each call, so the far end follows destTransform if that object moves; the fixed
// point serves when there is no such object.
Vector3 TacticalNavLink::Destination() const {
    if (SceneObject* d = destTransform.get()) return d->transform().position();
    return destination;
}

}  // namespace rv
