#pragma once
// The calls the interface buttons make into services that live elsewhere (adverts, analytics).
// The wiring fills them at boot; an empty link is skipped and logged once, so a service that is
// not there shows in the log instead of being faked.
#include <functional>
#include <set>
#include <string>

namespace rv {

class InterfaceLinks {
public:
    InterfaceLinks() = delete;

    static inline std::function<bool()> bannerLoaded;
    static inline std::function<void()> showBanner;
    static inline std::function<void()> hideBanner;
    static inline std::function<bool()> rewardedVideoLoaded;
    // Shows the loaded rewarded video; the service answers exactly once (true: watched to the end).
    static inline std::function<void(std::function<void(bool)>)> showRewardedVideo;
    // Analytics event (name, value, mode), e.g. ("LevelStartStory", "3", "StroyMode").
    static inline std::function<void(const std::string&, const std::string&, const std::string&)> logEvent;

    // Each is false or does nothing (logged once) while its link is empty.
    static bool BannerLoaded();
    static void ShowBanner();
    static void HideBanner();
    static bool RewardedVideoLoaded();
    static void LogEvent(const std::string& aName, const std::string& aValue, const std::string& aMode);

    static void ResetToDefaults();

private:
    static void ReportMissing(const std::string& aWhat);
    static inline std::set<std::string> reported_;
};

}  // namespace rv
