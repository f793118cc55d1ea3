#include "ui/MenuLinks.h"

#include "platform/core/Log.h"

namespace rv {

bool MenuLinks::RewardedVideoLoaded() {
    if (!rewardedVideoLoaded) {
        ReportMissing("rewardedVideoLoaded");
        return false;
    }
    return rewardedVideoLoaded();
}

void MenuLinks::Call(const std::function<void()>& link, const std::string& aWhat) {
    if (link)
        link();
    else
        ReportMissing(aWhat);
}

void MenuLinks::ReportMissing(const std::string& aWhat) {
    if (reported_.insert(aWhat).second) Log::Warning("MenuLinks", aWhat + " is not connected");
}

void MenuLinks::ResetToDefaults() {
    endMenu = nullptr;
    continueGame = nullptr;
    continueBattle = nullptr;
    backToShop = nullptr;
    rewardedVideoLoaded = nullptr;
    showBanner = nullptr;
    hideBanner = nullptr;
    openRateUs = nullptr;
    menuVisitAdverts = nullptr;
    battleKills = nullptr;
    battleHeadShots = nullptr;
    reported_.clear();
}

}  // namespace rv
