#pragma once
// Stand-ins for the advert and analytics services, recording what the screens asked of them.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/AdvertServices.h"
#include "core/AnalyticsEvents.h"

namespace rv::test {

class FakeAdverts final : public AdvertServices {
public:
    bool BannerLoaded() override { return bannerLoaded; }
    void ShowBanner() override { ++bannersShown; }
    void HideBanner() override { ++bannersHidden; }
    bool RewardedVideoLoaded() override { return videoLoaded; }
    // Answers at once when `answerAtOnce` is set; otherwise keeps every answer for the test to give
    // (`answer` is the latest).
    void ShowRewardedVideo(std::function<void(bool)> anAnswer) override {
        ++videosShown;
        if (answerAtOnce) {
            anAnswer(*answerAtOnce);
            return;
        }
        answers.push_back(anAnswer);
        answer = std::move(anAnswer);
    }

    bool bannerLoaded = false;
    bool videoLoaded = false;
    std::optional<bool> answerAtOnce;
    std::function<void(bool)> answer;
    std::vector<std::function<void(bool)>> answers;
    int bannersShown = 0;
    int bannersHidden = 0;
    int videosShown = 0;
};

class FakeAnalytics final : public AnalyticsEvents {
public:
    void LogEvent(const std::string& aName, const std::string& aValue, const std::string& aMode) override {
        events.push_back(aName + " " + aValue + " " + aMode);
    }
    std::vector<std::string> events;
};

}  // namespace rv::test
