/*
 * Binds the shared gun keys to their members; F22Data calls this first and then adds its own keys
 * to the same table.
 */
#include "vehicles/GunData.h"

namespace rv {

void GunData::DescribeFields(FieldTable& f) {
    f.Add("idleToAimRange", &GunData::idleToAimRange)
        .Add("aimSpeed", &GunData::aimSpeed)
        .Add("aimToFireAngle", &GunData::aimToFireAngle)
        .Add("rof", &GunData::rof)
        .Add("currentRof", &GunData::currentRof)
        .Add("projectile", &GunData::projectile)
        .Add("muzzleFlash", &GunData::muzzleFlash)
        .Add("sound", &GunData::sound);
}

}  // namespace rv
