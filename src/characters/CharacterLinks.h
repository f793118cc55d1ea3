#pragma once
// The parts the hero, the enemies and the bosses call that live elsewhere, each behind an
// interface the characters own: the mission, the battle, the screens, spawners, pick-ups and
// vehicles. Each owner installs itself when it starts; a part left unset is skipped and logged
// once, so a missing part is visible, never faked.
#include <set>
#include <string>

namespace rv {

class CharacterBattle;
class CharacterMission;
class CharacterPickUps;
class CharacterScreens;
class CharacterSpawners;
class CharacterVehicles;

class CharacterLinks {
public:
    CharacterLinks() = delete;

    static inline CharacterMission* mission = nullptr;
    static inline CharacterBattle* battle = nullptr;
    static inline CharacterScreens* screens = nullptr;
    static inline CharacterSpawners* spawners = nullptr;
    static inline CharacterPickUps* pickUps = nullptr;
    static inline CharacterVehicles* vehicles = nullptr;

    // Logs "[CharacterLinks] <what> is not connected" the first time a missing part is met.
    static void ReportMissing(const std::string& aWhat);
    static void ResetToDefaults();

private:
    static inline std::set<std::string> reported_;
};

}  // namespace rv
