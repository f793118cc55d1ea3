#pragma once
// One character's record: display name, templates, starting equipment, health, movement and what
// its death reports and leaves behind. Member names are the keys of a "Characters" content entry.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/FieldTable.h"

namespace rv {

struct CharacterData {
    bool AI = false;
    std::string AIData = "None";
    std::string name;
    bool playerDead = false;
    std::string prefab;
    std::string weapon;
    std::string explosive;
    std::string power;
    float health = 100.0f;
    float maxHealth = 100.0f;
    float healthAsPercentage = 1.0f;
    float bulletTimeAsPercentage = 1.0f;
    bool godMode = false;
    bool autoAim = false;
    float speed = 10.0f;
    float jumpHeight = 8.0f;
    int32_t score = 0;
    std::vector<std::string> spawners;
    std::vector<std::string> pickUps;

    static void DescribeFields(FieldTable& f);
};

}  // namespace rv
