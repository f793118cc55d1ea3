/*
 * Ties setting names to the gun fields so that a settings entry can fill them; the part references
 * are left out, since set-up finds them.
 */
#include "vehicles/TurretData.h"

namespace rv {

void TurretData::DescribeFields(FieldTable& f) {
    f.Add("idleToAimRange", &TurretData::idleToAimRange)
        .Add("aimSpeed", &TurretData::aimSpeed)
        .Add("aimToFireAngle", &TurretData::aimToFireAngle)
        .Add("rof", &TurretData::rof)
        .Add("currentRof", &TurretData::currentRof)
        .Add("projectile", &TurretData::projectile)
        .Add("muzzleFlash", &TurretData::muzzleFlash)
        .Add("sound", &TurretData::sound);
}

}  // namespace rv
