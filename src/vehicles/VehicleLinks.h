#pragma once
// The calls vehicles make into parts that live above them (spawners, the HUD's touch layout).
// The game's wiring installs them; an entry left empty is skipped and logged once.
#include <functional>
#include <set>
#include <string>

namespace rv {

class SceneObject;

class VehicleLinks {
public:
    VehicleLinks() = delete;

    // The HUD's joystick sets on touch builds (the order of the HUD's own list).
    enum class JoystickSet { Normal = 0, Car = 1, Plane = 2, Turret = 3 };

    // SpawnerManager.DestroySpawners(object, reportKills): the troops a vehicle carries.
    static inline std::function<void(SceneObject& anObject, bool aReportKills)> destroySpawners;
    // GamePanel.UpdateJoystickSet on the story HUD.
    static inline std::function<void(JoystickSet)> updateJoystickSet;
    // The same on the battle HUD, and whether a battle runs (its HUD is the one on screen).
    static inline std::function<void(JoystickSet)> updateBattleJoystickSet;
    static inline std::function<bool()> battleRunning;
    // The story mission being played (0 outside one).
    static inline std::function<int()> missionNumber;

    // On touch builds, the story HUD's joystick set (said once when unconnected); nothing on desktop.
    static void SwitchStoryJoysticks(JoystickSet aSet);
    // Logs "[VehicleLinks] <what> is not connected" the first time an empty entry is met.
    static void ReportMissing(const std::string& aWhat);
    static void ResetToDefaults();

private:
    static inline std::set<std::string> reported_;
};

}  // namespace rv
