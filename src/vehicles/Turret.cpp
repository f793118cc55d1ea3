/*
 * Builds a gun emplacement once the base class has placed it and found its body. The kind's
 * settings are read into a fresh TurretData, then the turret, guns and flashes are looked up by
 * path, and the body is frozen. The controllers later aim and fire through that shared record.
 */
#include "vehicles/Turret.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/RigidbodyConstraints.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "vehicles/KindSettings.h"
#include "vehicles/VehicleGuns.h"

namespace rv {

RV_COMPONENT_KIND(Turret);

void Turret::InitializeSpecific() { SetUpEmplacement("TurretGuns", "TurretMuzzleFlash1", "TurretMuzzleFlash2"); }

void Turret::SetUpEmplacement(const std::string& aGuns, const std::string& aFlash1, const std::string& aFlash2) {
    SceneObject& self = *gameObject();
    TurretData& d = turretData;
    d = TurretData();
    KindSettings::Read("TurretSettings", vehicleData.typeSetting, self.name(), d);
    d.currentRof = d.rof;
    // With prefab "Gun" and the names passed above, the first flash is sought at
    // "Gun/GunTurret/TurretGuns/TurretMuzzleFlash1".
    const std::string turret = vehicleData.prefab + "/" + vehicleData.prefab + "Turret";
    const std::string guns = turret + "/" + aGuns;
    d.turret = VehicleGuns::Part(self, turret);
    d.barrel = VehicleGuns::Part(self, guns);
    d.muzzleFlash1 = VehicleGuns::LoadFlash(VehicleGuns::Part(self, guns + "/" + aFlash1), d.muzzleFlash);
    d.muzzleFlash2 = VehicleGuns::LoadFlash(VehicleGuns::Part(self, guns + "/" + aFlash2), d.muzzleFlash);

    // Added here if absent, because the base class fetches its rigidBody reference right after
    // this set-up returns.
    Rigidbody* body = self.GetComponent<Rigidbody>();
    if (!body) body = self.AddComponent<Rigidbody>();
    // A record with mass 0 still gets a mass of 1.
    body->mass = std::max(1.0f, static_cast<float>(vehicleData.mass));
    body->constraints = RigidbodyConstraints::FreezeAll;
    body->useGravity = false;
    d.rigidBody = body;
    SceneObject* bodyObject = vehicle.get() ? vehicle.get() : &self;
    d.collider = bodyObject->GetComponent<Collider>();
    for (MeshCollider* mesh : bodyObject->GetComponentsInChildren<MeshCollider>(true)) mesh->convex = true;
    d.aimingSound = VehicleGuns::LoopSound("Weapons/Aim", d.turret.get() ? d.turret.get() : bodyObject);
}

}  // namespace rv
