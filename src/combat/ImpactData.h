#pragma once
// One hit effect kind (blood, ricochet, sparks): its effect template and sound. Member names are
// the keys of an "Impacts" entry.
#include <string>

#include "platform/scene/FieldTable.h"

namespace rv {

struct ImpactData {
    std::string prefab = "None";
    std::string sound = "None";

    static void DescribeFields(FieldTable& f) { f.Add("prefab", &ImpactData::prefab).Add("sound", &ImpactData::sound); }
};

}  // namespace rv
