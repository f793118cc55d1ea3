#pragma once
// What the battle controller shows on the battle screen: its HUD's kill streak and the end panel.
// The screen registers itself as `Scripts::battleMainUI`, so a screen that is gone reads as absent.
#include <cstdint>

namespace rv {

class BattleScreen {
public:
    virtual ~BattleScreen() = default;

    // One counted kill of the hero on the battle HUD's kill streak.
    virtual void BattleKillStreakKill() = 0;
    // The outcome with the time left and the hero's kills and head shots.
    virtual void ShowFinish(bool aSuccess, int aTimeLeft, int aKills, int aHeadShots) = 0;
    // The reward, doubled or not.
    virtual void ShowReward(int aReward, bool aDouble) = 0;
};

}  // namespace rv
