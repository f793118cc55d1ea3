#include "vehicles/HelicopterData.h"

namespace rv {

void HelicopterData::DescribeFields(FieldTable& f) {
    f.Add("idleToAimRange", &HelicopterData::idleToAimRange)
        .Add("aimSpeed", &HelicopterData::aimSpeed)
        .Add("aimToFireAngle", &HelicopterData::aimToFireAngle)
        .Add("rof", &HelicopterData::rof)
        .Add("currentRof", &HelicopterData::currentRof)
        .Add("projectile", &HelicopterData::projectile)
        .Add("muzzleFlash", &HelicopterData::muzzleFlash)
        .Add("sound", &HelicopterData::sound)
        .Add("baseHeight", &HelicopterData::baseHeight)
        .Add("rotorSpeed", &HelicopterData::rotorSpeed);
}

}  // namespace rv
