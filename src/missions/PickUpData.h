#pragma once
// One pick-up kind's record: its template, the amount it is worth, how long it stays, and the
// sound and effect of its collection. Member names are the keys of a "PickUps" content entry.
#include <cstdint>
#include <string>

#include "platform/scene/FieldTable.h"

namespace rv {

struct PickUpData {
    std::string prefab;
    int32_t value = 0;
    float lifeTime = -1.0f;
    std::string sound;
    std::string effect;

    static void DescribeFields(FieldTable& f);
};

}  // namespace rv
