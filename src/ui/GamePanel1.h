#pragma once
// The heads-up display of a battle: the story HUD's weapon, health, explosive, medical, kill
// streak and cash parts, with the enemies left and the battle clock from the battle controller, a
// shorter start sequence ("MISSION <level>", "KILL ALL ENEMIES !") and the battle's own music.
#include <string>

#include "ui/GamePanel.h"

namespace rv {

class FieldTable;

class GamePanel1 : public GamePanel {
public:
    static constexpr const char* kCardDescription = "KILL ALL ENEMIES !";
    static constexpr float kRewardVideoCheckSeconds = 30.0f;

    static void DescribeFields(FieldTable& f);

    // "12/16": enemies not yet killed, of all of this battle.
    static std::string EnemiesLeftText(int32_t aRemaining, int32_t aTotal);
    static std::string CardHeader(int32_t aLevel) { return "MISSION " + std::to_string(aLevel); }
    static const char* MusicName(bool aZombieMode) { return aZombieMode ? "ZombieMusic" : "BattleMusic"; }

    void GamePanelObjectsSetActive(bool aState) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    Sequence GamePanelSequence() override;
};

}  // namespace rv
