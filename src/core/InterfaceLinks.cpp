/*
 * Forwards interface requests to optional callbacks held in static members shared by the whole
 * process. A request whose callback is empty goes to ReportMissing and, where an answer is due,
 * yields false.
 */
#include "core/InterfaceLinks.h"

#include "platform/core/Log.h"

namespace rv {

void InterfaceLinks::ReportMissing(const std::string& aWhat) {
    if (reported_.insert(aWhat).second)
        Log::Info("InterfaceLinks", aWhat + " is not connected; the interface goes on without it.");
}

bool InterfaceLinks::BannerLoaded() {
    if (bannerLoaded) return bannerLoaded();
    ReportMissing("bannerLoaded");
    return false;
}

void InterfaceLinks::ShowBanner() {
    if (showBanner) showBanner();
    else ReportMissing("showBanner");
}

void InterfaceLinks::HideBanner() {
    if (hideBanner) hideBanner();
    else ReportMissing("hideBanner");
}

bool InterfaceLinks::RewardedVideoLoaded() {
    // Both links must be set, so a true answer also means that showRewardedVideo can be called.
    if (rewardedVideoLoaded && showRewardedVideo) return rewardedVideoLoaded();
    ReportMissing("rewardedVideoLoaded/showRewardedVideo");
    return false;
}

void InterfaceLinks::LogEvent(const std::string& aName, const std::string& aValue, const std::string& aMode) {
    if (logEvent) logEvent(aName, aValue, aMode);
    else ReportMissing("logEvent");
}

void InterfaceLinks::ResetToDefaults() {
    bannerLoaded = nullptr;
    showBanner = nullptr;
    hideBanner = nullptr;
    rewardedVideoLoaded = nullptr;
    showRewardedVideo = nullptr;
    logEvent = nullptr;
    // Forgetting the names lets a missing link be logged once more.
    reported_.clear();
}

}  // namespace rv
