/*
 * Adds the rocket weapon's rate, projectile and flash image to the helicopter's described fields.
 */
#include "vehicles/ApacheData.h"

namespace rv {

void ApacheData::DescribeFields(FieldTable& f) {
    HelicopterData::DescribeFields(f);
    f.Add("rof2", &ApacheData::rof2)
        .Add("projectile2", &ApacheData::projectile2)
        .Add("muzzleFlashImage2", &ApacheData::muzzleFlashImage2);
}

}  // namespace rv
