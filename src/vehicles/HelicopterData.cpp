/*
 * Maps the settings keys baseHeight and rotorSpeed to their fields, after GunData's own.
 */
#include "vehicles/HelicopterData.h"

namespace rv {

void HelicopterData::DescribeFields(FieldTable& f) {
    GunData::DescribeFields(f);
    f.Add("baseHeight", &HelicopterData::baseHeight)
        .Add("rotorSpeed", &HelicopterData::rotorSpeed);
}

}  // namespace rv
