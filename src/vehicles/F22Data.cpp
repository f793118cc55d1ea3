/*
 * Binds the jet's own data keys to their members after the shared gun keys; scene parts such as
 * the trails get none.
 */
#include "vehicles/F22Data.h"

namespace rv {

void F22Data::DescribeFields(FieldTable& f) {
    GunData::DescribeFields(f);
    f.Add("baseHeight", &F22Data::baseHeight)
        .Add("rof2", &F22Data::rof2)
        .Add("currentRof2", &F22Data::currentRof2)
        .Add("projectile2", &F22Data::projectile2)
        .Add("muzzleFlashImage2", &F22Data::muzzleFlashImage2)
        .Add("sound2", &F22Data::sound2);
}

}  // namespace rv
