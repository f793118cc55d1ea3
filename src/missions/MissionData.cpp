/*
 * Binds text keys to the mission record's members, so that a record can be handled by field name.
 * All 17 members are listed; a new one needs its own line here to get a key.
 */
#include "missions/MissionData.h"

namespace rv {

void MissionData::DescribeFields(FieldTable& f) {
    // The strings are the keys used in content and stored progress, so renaming one affects
    // existing data.
    f.Add("mission", &MissionData::mission)
        .Add("mainContentBuilt", &MissionData::mainContentBuilt)
        .Add("completed", &MissionData::completed)
        .Add("target", &MissionData::target)
        .Add("targetAmount", &MissionData::targetAmount)
        .Add("targetsLeft", &MissionData::targetsLeft)
        .Add("time", &MissionData::time)
        .Add("targetTime", &MissionData::targetTime)
        .Add("totalTime", &MissionData::totalTime)
        .Add("score", &MissionData::score)
        .Add("targetScore", &MissionData::targetScore)
        .Add("totalScore", &MissionData::totalScore)
        .Add("hiddenPackage", &MissionData::hiddenPackage)
        .Add("spawnLocation", &MissionData::spawnLocation)
        .Add("enemySet", &MissionData::enemySet)
        .Add("rewards", &MissionData::rewards)
        .Add("ambientStyle", &MissionData::ambientStyle);
}

}  // namespace rv
