#include "vehicles/Apache.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "vehicles/KindSettings.h"
#include "vehicles/VehicleGuns.h"

namespace rv {

RV_COMPONENT_KIND(Apache);

void Apache::InitializeSpecific() {
    apacheData = ApacheData();
    KindSettings::Read("HelicopterSettings", vehicleData.typeSetting, gameObject()->name(), apacheData);
    apacheData.currentRof = apacheData.rof;
    apacheData.currentRof2 = 0.0f;
    SetUpParts();
    SetUpBody("Vehicles/HeavyHelicopterLoop");
}

void Apache::SetUpParts() {
    SceneObject& self = *gameObject();
    ApacheData& d = apacheData;
    d.body = VehicleGuns::Part(self, "Apache");
    d.gun = VehicleGuns::Part(self, "Apache/ApacheGun");
    d.barrel = d.gun;
    d.rocketLauncher = VehicleGuns::Part(self, "Apache/ApacheMissilePods");
    d.mainRotor = VehicleGuns::Part(self, "Apache/ApacheMainRotor");
    d.tailRotor = VehicleGuns::Part(self, "Apache/ApacheTailRotor");
    d.muzzleFlash5 = VehicleGuns::LoadFlash(VehicleGuns::Part(self, "Apache/ApacheGun/ApacheMuzzleFlash5"), d.muzzleFlash);
    Ref<SceneObject>* pods[] = {&d.muzzleFlash1, &d.muzzleFlash2, &d.muzzleFlash3, &d.muzzleFlash4};
    for (int i = 0; i < 4; ++i) {
        SceneObject* node = VehicleGuns::Part(self, "Apache/ApacheMissilePods/ApacheMuzzleFlash" + std::to_string(i + 1));
        d.launchers[static_cast<size_t>(i)] = node;
        *pods[i] = VehicleGuns::LoadFlash(node, d.muzzleFlash);
    }
}

void Apache::Aim(const Vector3& aPoint) {
    if (SceneObject* gun = apacheData.gun.get()) gun->transform().LookAt(aPoint);
}

}  // namespace rv
