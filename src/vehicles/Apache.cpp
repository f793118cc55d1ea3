/*
 * Prepares an attack helicopter's record and links it to the model's parts. InitializeSpecific
 * fills the record from the settings, sets the weapon timers, then has SetUpParts find the nodes
 * and muzzle flashes that the controllers fire from.
 */
#include "vehicles/Apache.h"

#include <string>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "vehicles/KindSettings.h"
#include "vehicles/VehicleGuns.h"

namespace rv {

RV_COMPONENT_KIND(Apache);

void Apache::InitializeSpecific() {
    // Starts from a fresh record, so nothing of an earlier set-up stays behind in fields the
    // settings leave out.
    apacheData = ApacheData();
    KindSettings::Read("HelicopterSettings", vehicleData.typeSetting, gameObject()->name(), apacheData);
    apacheData.currentRof = apacheData.rof;
    apacheData.currentRof2 = 0.0f;
    // Needs the settings already read, since the flashes are loaded from d.muzzleFlash.
    SetUpParts();
    SetUpBody("Vehicles/HeavyHelicopterLoop");
}

void Apache::SetUpParts() {
    SceneObject& self = *gameObject();
    ApacheData& d = apacheData;
    // The parts are named after the model, so every gunship of this layout finds its own.
    const std::string& n = vehicleData.prefab;
    d.body = VehicleGuns::Part(self, n);
    d.gun = VehicleGuns::Part(self, n + "/" + n + "Gun");
    d.barrel = d.gun;
    d.rocketLauncher = VehicleGuns::Part(self, n + "/" + n + "MissilePods");
    d.mainRotor = VehicleGuns::Part(self, n + "/" + n + "MainRotor");
    d.tailRotor = VehicleGuns::Part(self, n + "/" + n + "TailRotor");
    d.muzzleFlash5 = VehicleGuns::LoadFlash(VehicleGuns::Part(self, n + "/" + n + "Gun/" + n + "MuzzleFlash5"), d.muzzleFlash);
    Ref<SceneObject>* pods[] = {&d.muzzleFlash1, &d.muzzleFlash2, &d.muzzleFlash3, &d.muzzleFlash4};
    // Slot i takes the node numbered i + 1: with prefab "Ah", slot 0 is
    // Ah/AhMissilePods/AhMuzzleFlash1. launchers keeps the node itself, the muzzleFlash fields
    // keep what LoadFlash returns for it.
    for (int i = 0; i < 4; ++i) {
        SceneObject* node = VehicleGuns::Part(self, n + "/" + n + "MissilePods/" + n + "MuzzleFlash" + std::to_string(i + 1));
        d.launchers[static_cast<size_t>(i)] = node;
        *pods[i] = VehicleGuns::LoadFlash(node, d.muzzleFlash);
    }
}

void Apache::Aim(const Vector3& aPoint) {
    if (SceneObject* gun = apacheData.gun.get()) gun->transform().LookAt(aPoint);
}

}  // namespace rv
