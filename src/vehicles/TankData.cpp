/*
 * Lists the gun fields by name in a field table; the scene parts and looping sound sources stay
 * out because set-up finds them.
 */
#include "vehicles/TankData.h"

namespace rv {

void TankData::DescribeFields(FieldTable& f) {
    f.Add("idleToAimRange", &TankData::idleToAimRange)
        .Add("aimSpeed", &TankData::aimSpeed)
        .Add("aimToFireAngle", &TankData::aimToFireAngle)
        .Add("rof", &TankData::rof)
        .Add("currentRof", &TankData::currentRof)
        .Add("projectile", &TankData::projectile)
        .Add("muzzleFlash", &TankData::muzzleFlash)
        .Add("sound", &TankData::sound);
}

}  // namespace rv
