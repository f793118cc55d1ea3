/*
 * Turns the hero's first entry into a trigger volume into a request to the current interface to
 * play a named shot, then deactivates the object whether or not an interface took the request.
 */
#include "flow/TriggerInterface.h"

#include "characters/Ravozi.h"
#include "flow/InterfaceScript.h"
#include "core/Scripts.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"

namespace rv {

RV_COMPONENT_KIND(TriggerInterface);

void TriggerInterface::DescribeFields(FieldTable& f) {
    f.Add("triggerName", &TriggerInterface::triggerName);
    f.Add("bossName", &TriggerInterface::bossName);
}

void TriggerInterface::Awake() {
    if (triggerName.empty()) triggerName = gameObject()->name();
}

bool TriggerInterface::IsHeroCollider(const Collider& other) { return Ravozi::IsHeroCollider(other); }

void TriggerInterface::OnTriggerEnter(Collider& other) {
    if (fired_ || !IsHeroCollider(other)) return;
    // Set before the request and before SetActive, so a further collider arriving during either
    // call finds the shot already started.
    fired_ = true;
    Log::Info("TriggerInterface", "CinematicTrigger activated: " + gameObject()->name());
    if (auto* ui = InterfaceScript::Current())
        ui->Trigger(triggerName, bossName);
    else
        Log::Warning("TriggerInterface", "There is no interface to play the shot " + triggerName + ".");
    gameObject()->SetActive(false);
}

}  // namespace rv
