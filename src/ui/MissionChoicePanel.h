#pragma once
// The mode choice between the story and the two battle modes, each with the level the player has
// reached. Battle mode opens once three story missions are unlocked; zombie mode always is.
#include <string>

#include "platform/scene/Component.h"

namespace rv {

class FieldTable;

class MissionChoicePanel : public Component {
public:
    static constexpr int kBattleUnlockMissions = 3;

    static void DescribeFields(FieldTable&) {}

    static bool BattleUnlocked(int anUnlockedMissions) { return anUnlockedMissions >= kBattleUnlockMissions; }
    static std::string LevelText(int aLevel) { return "LEVEL: " + std::to_string(aLevel); }
    // The stored level of a battle mode ("JianMieMode", "ZombieMode"); 1 without a store (logged).
    static int MapLevel(const std::string& aMode);

    // Writes the three levels and locks or unlocks the battle button.
    void Refresh();

protected:
    void OnEnable() override { Refresh(); }
};

}  // namespace rv
