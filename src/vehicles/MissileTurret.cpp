/*
 * Sets a missile turret up through the shared emplacement routine, giving it the pod object's name
 * and two muzzle flash names.
 */
#include "vehicles/MissileTurret.h"

#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/ComponentRegistry.h"

namespace rv {

RV_COMPONENT_KIND(MissileTurret);

void MissileTurret::InitializeSpecific() {
    SetUpEmplacement("MissileTurretPods", "MissileTurretMuzzleFlash1", "MissileTurretMuzzleFlash2");
}

}  // namespace rv
