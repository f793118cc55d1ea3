/*
 * Adds the second weapon's fields by name after the inherited gun fields; the launcher and extra
 * muzzle flash objects, being scene references, are not listed.
 */
#include "vehicles/MammothTankData.h"

namespace rv {

void MammothTankData::DescribeFields(FieldTable& f) {
    TankData::DescribeFields(f);
    f.Add("rof2", &MammothTankData::rof2)
        .Add("currentRof2", &MammothTankData::currentRof2)
        .Add("projectile2", &MammothTankData::projectile2)
        .Add("muzzleFlashImage2", &MammothTankData::muzzleFlashImage2)
        .Add("sound2", &MammothTankData::sound2);
}

}  // namespace rv
