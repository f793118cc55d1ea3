#pragma once
// The services the interface calls that live elsewhere (adverts, analytics), each behind an
// interface owned here. The wiring installs them at boot; a service that is not there is skipped
// and logged once, so it shows in the log instead of being faked.
#include <functional>
#include <set>
#include <string>

namespace rv {

class AdvertServices;
class AnalyticsEvents;

class InterfaceLinks {
public:
    InterfaceLinks() = delete;

    static inline AdvertServices* adverts = nullptr;
    static inline AnalyticsEvents* analytics = nullptr;

    // Each is false or does nothing (logged once) while its service is not installed.
    static bool BannerLoaded();
    static void ShowBanner();
    static void HideBanner();
    static bool RewardedVideoLoaded();
    // Without the service nothing is shown and the answer is "not watched".
    static void ShowRewardedVideo(std::function<void(bool)> anAnswer);
    static void LogEvent(const std::string& aName, const std::string& aValue, const std::string& aMode);

    static void ResetToDefaults();

private:
    static void ReportMissing(const std::string& aWhat);
    static inline std::set<std::string> reported_;
};

}  // namespace rv
