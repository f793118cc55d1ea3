#pragma once
// One breakable prop's or building's record. Member names are the keys of a "Destructibles"
// content entry; `type` and `reParent` are set when the object is registered.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/FieldTable.h"

namespace rv {

struct DestructibleData {
    std::string type = "Default";
    bool destroyed = false;
    float health = 100.0f;
    int32_t score = 10;
    bool dynamic = false;
    int32_t mass = 0;
    std::string impact = "Default";
    std::string explosion = "Default";
    float lifetime = 3.0f;
    std::vector<std::string> spawners;
    std::vector<std::string> pickUps;
    bool reParent = false;

    static void DescribeFields(FieldTable& f);
};

}  // namespace rv
