/*
 * Sets up the tank from its settings entry and its model. InitializeSpecific first fills
 * mammothTankData, then SetUpWeapons adds the turret, barrels, launchers and four flashes to that
 * same record, and SetUpHull receives the engine loop and track names.
 */
#include "vehicles/MammothTank.h"

#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "vehicles/KindSettings.h"
#include "vehicles/VehicleGuns.h"

namespace rv {

RV_COMPONENT_KIND(MammothTank);

void MammothTank::InitializeSpecific() {
    // Starts from a fresh record, so a missing entry leaves plain defaults and no parts from an
    // earlier set-up.
    mammothTankData = MammothTankData();
    KindSettings::Read("TankSettings", vehicleData.typeSetting, gameObject()->name(), mammothTankData);
    // Both reload timers start full, so neither weapon is ready at once.
    mammothTankData.currentRof = mammothTankData.rof;
    mammothTankData.currentRof2 = mammothTankData.rof2;
    // Has to follow the read, since the flashes are loaded by names held in the record.
    SetUpWeapons();
    SetUpHull("Vehicles/TankLoop", vehicleData.prefab + "TrackLeft", vehicleData.prefab + "TrackRight",
              "Vehicles/MammothTankTrack_Material");
}

void MammothTank::SetUpWeapons() {
    SceneObject& self = *gameObject();
    MammothTankData& d = mammothTankData;
    const std::string turret = "MammothTank/MammothTankTurret";
    const std::string barrels = turret + "/MammothTankBarrels";
    const std::string launchers = turret + "/MammothTankLaunchers";
    d.turret = VehicleGuns::Part(self, turret);
    d.barrel = VehicleGuns::Part(self, barrels);
    d.launcher = VehicleGuns::Part(self, launchers);
    d.muzzleFlash1 = VehicleGuns::LoadFlash(VehicleGuns::Part(self, barrels + "/MammothTankMuzzleFlash1"), d.muzzleFlash);
    d.muzzleFlash2 = VehicleGuns::LoadFlash(VehicleGuns::Part(self, barrels + "/MammothTankMuzzleFlash2"), d.muzzleFlash);
    // The launcher flashes use the second image, the barrel flashes the first.
    d.muzzleFlash3 = VehicleGuns::LoadFlash(VehicleGuns::Part(self, launchers + "/MammothTankMuzzleFlash3"), d.muzzleFlashImage2);
    d.muzzleFlash4 = VehicleGuns::LoadFlash(VehicleGuns::Part(self, launchers + "/MammothTankMuzzleFlash4"), d.muzzleFlashImage2);
}

}  // namespace rv
