#pragma once
// The game's side of the advertising service: preloads an interstitial and a banner every frame
// (waiting 20 s of real time after a failed load), shows and hides the banner, shows an
// interstitial or a rewarded video for the parts of the game that offer them, and answers each of
// their requests exactly once: a rewarded video answers true only when it was watched to the end.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rv {

class AdService;
class FieldTable;
class PreferenceStore;

class AdServicesManager : public Component {
public:
    static inline Ref<AdServicesManager> instance;

    static constexpr double kRetrySeconds = 20.0;
    // A load or a show the service never answers is taken as failed after this long (real time);
    // a late answer is then ignored.
    static constexpr double kLoadTimeoutSeconds = 30.0;
    static constexpr double kShowTimeoutSeconds = 120.0;
    // The preference keeping the app-scoped id the service knows this installation by.
    static constexpr const char* kUserIdKey = "AdUserId";
    static constexpr size_t kUserIdLength = 32;

    // The service's application key, from the settings ("AdAppKey"); never logged.
    std::string appKey;
    bool _initialized = false;
    bool _isBannerLoaded = false;
    bool _isBannerShowing = false;
    bool _isBannerLoading = false;
    float _bannerLastFailed = -1.0f;
    std::function<void()> InterstitialCallBack;
    bool _intersitialLoading = false;
    float _lastInterstitialFailed = -1.0f;
    std::function<void(bool)> rewardVideoCallBack;
    bool _rewardedVideoLoaded = false;
    // The player's setting ("ShowBannersAndInterstitials"); rewarded videos are always offered.
    bool bannersAndInterstitials = true;

    // Real seconds since the start of the run; a test sets its own clock.
    std::function<double()> realTime;

    static void DescribeFields(FieldTable& f);

    void ShowBanner();
    void HideBanner();
    bool IsBannerLoaded() const { return _isBannerLoaded; }
    bool IsInterstitialReady() const;
    // `aCallBack` runs once when the interstitial closes, or at once when none can be shown.
    void ShowInterstitial(std::function<void()> aCallBack);
    // `aCallBack` runs once: true only when the video was watched to the end.
    void ShowRewardVedio(std::function<void(bool)> aCallBack);
    bool IsRewardVideoReady() const { return _rewardedVideoLoaded; }

    void LoadInterstitial();
    void LoadBanner();

    // A random id made once per installation and kept in `aStore` (none: a new one for this run).
    static std::string AppScopedUserId(PreferenceStore* aStore);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool aPaused) override;
    void OnDestroy() override;

private:
    double Now() const;
    void ConnectHandlers();
    // Each takes the waiting callback off and calls it, so a second answer finds nothing.
    void AnswerInterstitial();
    void AnswerVideo(bool aWatched);
    void CheckTimeouts();

    AdService* service_ = nullptr;
    double interstitialLoadSince_ = -1.0;
    double bannerLoadSince_ = -1.0;
    double interstitialShowSince_ = -1.0;
    double videoShowSince_ = -1.0;
};

}  // namespace rv
