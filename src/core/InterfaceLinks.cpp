/*
 * Passes the interface's advert and analytics calls on to the connected services. Without a
 * service, queries answer false, other requests do nothing, and ReportMissing logs the gap.
 */
#include "core/InterfaceLinks.h"

#include "core/AdvertServices.h"
#include "core/AnalyticsEvents.h"
#include "platform/core/Log.h"

namespace rv {

void InterfaceLinks::ReportMissing(const std::string& aWhat) {
    // insert yields true only for a new name, so a call repeated every frame logs one line.
    if (reported_.insert(aWhat).second)
        Log::Info("InterfaceLinks", aWhat + " is not connected; the interface goes on without it.");
}

bool InterfaceLinks::BannerLoaded() {
    if (adverts) return adverts->BannerLoaded();
    ReportMissing("bannerLoaded");
    return false;
}

void InterfaceLinks::ShowBanner() {
    if (adverts) adverts->ShowBanner();
    else ReportMissing("showBanner");
}

void InterfaceLinks::HideBanner() {
    if (adverts) adverts->HideBanner();
    else ReportMissing("hideBanner");
}

bool InterfaceLinks::RewardedVideoLoaded() {
    if (adverts) return adverts->RewardedVideoLoaded();
    // Shares its text with ShowRewardedVideo, so the two produce a single log line between them.
    ReportMissing("rewardedVideoLoaded/showRewardedVideo");
    return false;
}

void InterfaceLinks::ShowRewardedVideo(std::function<void(bool)> anAnswer) {
    if (adverts) {
        adverts->ShowRewardedVideo(std::move(anAnswer));
        return;
    }
    ReportMissing("rewardedVideoLoaded/showRewardedVideo");
    // The caller still gets its answer, before this call returns, so it is not left waiting for a
    // video.
    if (anAnswer) anAnswer(false);
}

void InterfaceLinks::LogEvent(const std::string& aName, const std::string& aValue, const std::string& aMode) {
    if (analytics) analytics->LogEvent(aName, aValue, aMode);
    else ReportMissing("logEvent");
}

void InterfaceLinks::ResetToDefaults() {
    adverts = nullptr;
    analytics = nullptr;
    // Gaps already reported will be logged again after a reset.
    reported_.clear();
}

}  // namespace rv
