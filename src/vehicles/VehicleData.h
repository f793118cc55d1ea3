#pragma once
// A vehicle's record from its "Vehicles" entry: kind, model, settings keys, score, health and what
// it leaves behind when destroyed.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/FieldTable.h"
#include "platform/scene/Ref.h"

namespace rv {

class VehicleDamageEffect;

struct VehicleData {
    // The kind's name ("Car", "Tank", ...); VehicleManager::TypeFromName reads it.
    std::string type = "Unkown";
    std::string prefab = "None";
    std::string typeSetting = "None";
    std::string cameraSetting = "Default";
    int score = 0;
    // Negative until the entry names it: the vehicle then starts at full health.
    float health = -1.0f;
    float maxHealth = 100.0f;
    bool destroyed = false;
    bool canBeHurt = false;
    bool dynamic = false;
    int mass = 0;
    std::string impact;
    std::string explosion;
    float lifeTime = 0.0f;
    bool damageEffect = false;
    Ref<VehicleDamageEffect> vehicleDamageEffect;
    std::vector<std::string> spawners;
    std::vector<std::string> pickUps;

    static void DescribeFields(FieldTable& f);
};

}  // namespace rv
