/*
 * Starts a cinematic shot through the interface component when the hero, or the vehicle he drives,
 * enters. Awake settles the shot's name; OnTriggerEnter then filters colliders, latches fired_,
 * passes the shot and boss names on and deactivates the object. The hero test is static and
 * depends on the shared Scripts::hammer, so BossActivationTrigger can use it too.
 */
#include "core/TriggerInterface.h"

#include "characters/Ravozi.h"
#include "core/InterfaceScript.h"
#include "core/Scripts.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"

namespace rv {

RV_REGISTER_COMPONENT(TriggerInterface);

void TriggerInterface::DescribeFields(FieldTable& f) {
    f.Add("triggerName", &TriggerInterface::triggerName);
    f.Add("bossName", &TriggerInterface::bossName);
}

void TriggerInterface::Awake() {
    if (triggerName.empty()) triggerName = gameObject()->name();
}

namespace {
// Accepts a collider on the owner itself or on a child of it. A null owner matches nothing, so the
// vehicle reference may be empty.
bool BelongsTo(const Collider& collider, const SceneObject* owner) {
    if (!owner) return false;
    const SceneObject* object = collider.gameObject();
    return object == owner || object->transform().IsChildOf(owner->transform());
}
}  // namespace

bool TriggerInterface::IsHeroCollider(const Collider& other) {
    Component* heroComponent = Scripts::hammer.get();
    if (!heroComponent) return false;
    if (BelongsTo(other, heroComponent->gameObject())) return true;
    // Vehicles register themselves in the hero's vehicle record when he gets in; only the one he
    // drives counts, never a parked or enemy vehicle.
    auto* hero = dynamic_cast<Ravozi*>(heroComponent);
    return hero && hero->vehicleData.isInVehicle && BelongsTo(other, hero->vehicleData.vehicle.get());
}

void TriggerInterface::OnTriggerEnter(Collider& other) {
    if (fired_ || !IsHeroCollider(other)) return;
    // Set before the interface is called, so an entry during that call is ignored. It also stays
    // set when there is no interface: the trigger is then used up without a shot.
    fired_ = true;
    Log::Info("TriggerInterface", "CinematicTrigger activated: " + gameObject()->name());
    if (auto* ui = dynamic_cast<InterfaceScript*>(Scripts::interfaceScript.get()))
        ui->Trigger(triggerName, bossName);
    else
        Log::Warning("TriggerInterface", "There is no interface to play the shot " + triggerName + ".");
    gameObject()->SetActive(false);
}

}  // namespace rv
