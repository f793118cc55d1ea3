#include "missions/Mission.h"

#include "missions/MissionManager.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/time/Time.h"

namespace rv {

RV_COMPONENT_KIND(Mission);

void Mission::Initialize(const MissionData& aMissionData, const std::vector<MissionData>& aMissionProgress) {
    missionData = aMissionData;
    missionProgress = aMissionProgress;
}

void Mission::Update() {
    // The remainder below a millisecond is dropped every frame, as the attempt times always were.
    if (MissionManager::missionInProgress)
        MissionManager::missionData.time += static_cast<int32_t>(time().deltaTime() * 1000.0f);
}

}  // namespace rv
