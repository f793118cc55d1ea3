#pragma once
// The parts above the vehicles that they call, each behind an interface the vehicles own: the
// HUD's touch layout and the mission. The game's wiring installs them; a part left unset is
// skipped and logged once.
#include <set>
#include <string>

#include "vehicles/VehicleHud.h"

namespace rv {

class VehicleMission;

class VehicleLinks {
public:
    VehicleLinks() = delete;

    using JoystickSet = VehicleHud::JoystickSet;

    static inline VehicleHud* hud = nullptr;
    static inline VehicleMission* mission = nullptr;

    // On touch builds, the story HUD's joystick set (said once when unconnected); nothing on desktop.
    static void SwitchStoryJoysticks(JoystickSet aSet);
    // The story mission being played; 0 outside one and without a mission part.
    static int MissionNumber();
    // Logs "[VehicleLinks] <what> is not connected" the first time a missing part is met.
    static void ReportMissing(const std::string& aWhat);
    static void ResetToDefaults();

private:
    static inline std::set<std::string> reported_;
};

}  // namespace rv
