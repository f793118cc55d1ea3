#pragma once
// What the hero asks of the screens above him: the story or battle HUD, the revival offer with
// its advert, and the white flash of the interface.
#include <functional>

namespace rv {

class CharacterScreens {
public:
    virtual ~CharacterScreens() = default;

    // Whether the story HUD exists (otherwise the battle-mode HUD is the one to talk to).
    virtual bool StoryHudPresent() = 0;
    // Whether a rewarded video is loaded (the revival offer needs one).
    virtual bool RewardedVideoReady() = 0;
    // Shows the revival offer on the story HUD (false) or the battle HUD (true); `anAccept` revives.
    virtual void ShowRevivalOffer(bool aBattleHud, std::function<void()> anAccept) = 0;
    // The crosshair follows the weapon in hand.
    virtual void UpdateCrosshair(bool aBattleHud) = 0;
    // The white flash of "FadeWhiteFlash" on the story interface or the battle screen.
    virtual void FadeWhiteFlash(bool aBattleHud) = 0;
};

}  // namespace rv
