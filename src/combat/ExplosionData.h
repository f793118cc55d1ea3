#pragma once
// One explosion kind: its effect template, its sound, and how hard it shakes a camera within range.
// Member names are the keys of an "Explosions" entry.
#include <string>

#include "platform/scene/FieldTable.h"

namespace rv {

struct ExplosionData {
    std::string prefab = "None";
    std::string sound = "None";
    float range = 0.0f;
    float shake = 0.0f;

    static void DescribeFields(FieldTable& f) {
        f.Add("prefab", &ExplosionData::prefab)
            .Add("sound", &ExplosionData::sound)
            .Add("range", &ExplosionData::range)
            .Add("shake", &ExplosionData::shake);
    }
};

}  // namespace rv
