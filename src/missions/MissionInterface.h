#pragma once
// What a story mission shows: notices on the story HUD, the pointer, the banner, and the screens
// that follow an attempt. The interface above the missions answers, set by the game's wiring.
#include <cstdint>

namespace rv {

class MissionInterface {
public:
    virtual ~MissionInterface() = default;

    // The HUD's "Score" notice (it adds the amount to the attempt's score once more).
    virtual void ScoreNotice(int32_t aScore) = 0;
    virtual void KillStreakKill() = 0;
    virtual void ShowPointer(bool aShown) = 0;
    virtual void HideBanner() = 0;
    // The results of a completed attempt, and the game over of a failed one.
    virtual void Results() = 0;
    virtual void GameOver() = 0;
    // The rate-us dialog a won battle may offer.
    virtual void OpenRateUs() = 0;
};

}  // namespace rv
