#pragma once
// One story mission: its target, limits and best results. Member names are the keys of a
// "Missions" content entry; the same record holds a stored progress entry.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/FieldTable.h"

namespace rv {

struct MissionData {
    int32_t mission = 1;
    bool mainContentBuilt = false;
    bool completed = false;
    std::string target = "Default";
    int32_t targetAmount = 1;
    int32_t targetsLeft = 1;
    int32_t time = 0;
    int32_t targetTime = 999999;
    int32_t totalTime = 0;
    int32_t score = 0;
    int32_t targetScore = 0;
    int32_t totalScore = 0;
    bool hiddenPackage = false;
    std::string spawnLocation = "Default";
    std::vector<std::string> enemySet;
    std::vector<std::string> rewards;
    std::string ambientStyle = "Level1";

    static void DescribeFields(FieldTable& f);
};

}  // namespace rv
