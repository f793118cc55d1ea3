#include "vehicles/F22Data.h"

namespace rv {

void F22Data::DescribeFields(FieldTable& f) {
    f.Add("idleToAimRange", &F22Data::idleToAimRange)
        .Add("aimSpeed", &F22Data::aimSpeed)
        .Add("aimToFireAngle", &F22Data::aimToFireAngle)
        .Add("rof", &F22Data::rof)
        .Add("currentRof", &F22Data::currentRof)
        .Add("projectile", &F22Data::projectile)
        .Add("muzzleFlash", &F22Data::muzzleFlash)
        .Add("sound", &F22Data::sound)
        .Add("baseHeight", &F22Data::baseHeight)
        .Add("rof2", &F22Data::rof2)
        .Add("currentRof2", &F22Data::currentRof2)
        .Add("projectile2", &F22Data::projectile2)
        .Add("muzzleFlashImage2", &F22Data::muzzleFlashImage2)
        .Add("sound2", &F22Data::sound2);
}

}  // namespace rv
