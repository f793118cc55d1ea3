/*
 * Binds the record's five members to keys of the same names in the field table.
 */
#include "missions/PickUpData.h"

namespace rv {

void PickUpData::DescribeFields(FieldTable& f) {
    f.Add("prefab", &PickUpData::prefab)
        .Add("value", &PickUpData::value)
        .Add("lifeTime", &PickUpData::lifeTime)
        .Add("sound", &PickUpData::sound)
        .Add("effect", &PickUpData::effect);
}

}  // namespace rv
