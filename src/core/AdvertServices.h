#pragma once
// The adverts every screen may show: banners and rewarded videos. The advertising manager
// answers, through the game's wiring; screens reach it through `InterfaceLinks`.
#include <functional>

namespace rv {

class AdvertServices {
public:
    virtual ~AdvertServices() = default;

    virtual bool BannerLoaded() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual bool RewardedVideoLoaded() = 0;
    // Shows the loaded rewarded video; the service answers exactly once (true: watched to the end).
    virtual void ShowRewardedVideo(std::function<void(bool)> anAnswer) = 0;
};

}  // namespace rv
