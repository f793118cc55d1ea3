#pragma once
// The hero's throwable: time between throws, ammunition and throw sound. Member names are the keys
// of an "Explosives" entry.
#include <cstdint>
#include <string>

#include "platform/scene/FieldTable.h"

namespace rv {

struct ExplosiveData {
    std::string type = "Default";
    float rof = 0.1f;
    float sourceRof = 0.1f;
    int32_t ammo = 30;
    bool unlimitedAmmo = false;
    std::string sound = "Default";

    static void DescribeFields(FieldTable& f) {
        f.Add("type", &ExplosiveData::type)
            .Add("rof", &ExplosiveData::rof)
            .Add("sourceRof", &ExplosiveData::sourceRof)
            .Add("ammo", &ExplosiveData::ammo)
            .Add("unlimitedAmmo", &ExplosiveData::unlimitedAmmo)
            .Add("sound", &ExplosiveData::sound);
    }
};

}  // namespace rv
