/*
 * Forwards vehicle requests to the HUD and the mission through plain pointers that it does not
 * own.
 */
#include "vehicles/VehicleLinks.h"

#include "core/GameData.h"
#include "platform/core/Log.h"
#include "vehicles/VehicleMission.h"

namespace rv {

void VehicleLinks::ReportMissing(const std::string& aWhat) {
    // The insert succeeds only for a new name, so each one is logged once until ResetToDefaults
    // empties the set.
    if (reported_.insert(aWhat).second) Log::Warning("VehicleLinks", aWhat + " is not connected");
}

void VehicleLinks::SwitchStoryJoysticks(JoystickSet aSet) {
    if (!GameData::mobile) return;
    if (hud) hud->UpdateJoystickSet(aSet);
    else ReportMissing("updateJoystickSet");
}

int VehicleLinks::MissionNumber() { return mission ? mission->MissionNumber() : 0; }

void VehicleLinks::ResetToDefaults() {
    hud = nullptr;
    mission = nullptr;
    reported_.clear();
}

}  // namespace rv
