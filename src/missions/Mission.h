#pragma once
// Sits on the "Mission" holder and counts the attempt's play time in whole milliseconds per frame.
#include <vector>

#include "missions/MissionData.h"
#include "platform/scene/Component.h"

namespace rv {

class Mission : public Component {
public:
    MissionData missionData;
    std::vector<MissionData> missionProgress;

    void Initialize(const MissionData& aMissionData, const std::vector<MissionData>& aMissionProgress);
    void Update() override;
};

}  // namespace rv
