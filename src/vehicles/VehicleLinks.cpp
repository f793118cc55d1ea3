#include "vehicles/VehicleLinks.h"

#include "core/GameData.h"
#include "platform/core/Log.h"

namespace rv {

void VehicleLinks::ReportMissing(const std::string& aWhat) {
    if (reported_.insert(aWhat).second) Log::Warning("VehicleLinks", aWhat + " is not connected");
}

void VehicleLinks::SwitchStoryJoysticks(JoystickSet aSet) {
    if (!GameData::mobile) return;
    if (updateJoystickSet) updateJoystickSet(aSet);
    else ReportMissing("updateJoystickSet");
}

void VehicleLinks::ResetToDefaults() {
    destroySpawners = nullptr;
    updateJoystickSet = nullptr;
    updateBattleJoystickSet = nullptr;
    battleRunning = nullptr;
    missionNumber = nullptr;
    reported_.clear();
}

}  // namespace rv
