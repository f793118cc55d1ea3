#pragma once
// The parts a mission talks to that live elsewhere, each behind an interface the missions own:
// vehicles, spawners and pick-ups, the story interface, lasting progress, and the battle screen.
// The game's wiring installs them at boot (the spawner manager installs itself); a part left
// unset is skipped and logged once, so a missing part is visible, never faked.
#include <set>
#include <string>

namespace rv {

class BattleScreen;
class MissionInterface;
class MissionProgress;
class MissionSpawners;
class MissionVehicles;

class MissionLinks {
public:
    MissionLinks() = delete;

    static inline MissionVehicles* vehicles = nullptr;
    static inline MissionSpawners* spawners = nullptr;
    static inline MissionInterface* screens = nullptr;
    static inline MissionProgress* progress = nullptr;

    // The battle screen while one is loaded (it registers itself as `Scripts::battleMainUI`).
    static BattleScreen* Battle();

    // Logs "[MissionLinks] <what> is not connected" the first time a missing part is met.
    static void ReportMissing(const std::string& aWhat);
    static void ResetToDefaults();

private:
    static inline std::set<std::string> reported_;
};

}  // namespace rv
