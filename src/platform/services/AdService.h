#pragma once
// The advertising service of the desktop build: the game's own adverts, all offline. It keeps the
// loading state of a banner, an interstitial and a rewarded video, answers every load and every
// show exactly once through the handlers, and hands the showing itself to a presenter the game
// sets (it draws the banner strip, the interstitial card and the rewarded clip). Answers are
// queued and delivered at the start of a frame, on the main thread. Each unit can be scripted to
// be unavailable, to fail, or never to answer, so the game's handling of each case can be tried.
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/WorldSystem.h"
#include "platform/services/AnswerQueue.h"

namespace rv {

class AdService : public WorldSystem {
public:
    enum class Unit { RewardedVideo = 0, Interstitial = 1, Banner = 2 };
    // How the stand-in answers a unit's loads and shows.
    enum class Behaviour {
        Serve,        // loads after `loadSeconds`, shows through the presenter
        Unavailable,  // nothing ever loads (a rewarded video reports "not available")
        FailLoad,     // every load answers a failure
        FailShow,     // loads, but every show answers a failure
        NeverLoad,    // loads are taken and never answered
        NeverClose,   // loads, but a show is taken and never answered
    };
    // How a full-screen advert ended.
    enum class Outcome { Completed, Skipped, Failed };
    // Shows a full-screen advert (interstitial card or rewarded clip); must answer exactly once.
    using Presenter = std::function<void(Unit, std::function<void(Outcome)>)>;
    // Puts the banner strip on screen or takes it off.
    using BannerPresenter = std::function<void(bool shown)>;

    struct Handlers {
        std::function<void()> interstitialReady;
        std::function<void(const std::string& error)> interstitialLoadFailed;
        std::function<void()> interstitialClosed;
        std::function<void(bool available)> rewardedAvailabilityChanged;
        std::function<void()> rewarded;
        std::function<void(const std::string& error)> rewardedShowFailed;
        // A rewarded video closed before its end.
        std::function<void()> rewardedClosed;
        std::function<void()> bannerLoaded;
        std::function<void(const std::string& error)> bannerLoadFailed;
    };

    // Real seconds between a load request and its answer.
    float loadSeconds = 0.5f;

    // Starts the service with the application key and the app-scoped user id; neither is logged.
    void Init(const std::string& anAppKey, const std::string& aUserId);
    bool initialized() const { return initialized_; }
    bool hasAppKey() const { return !appKey_.empty(); }
    const std::string& userId() const { return userId_; }
    void SetHandlers(Handlers aHandlers) { handlers_ = std::move(aHandlers); }
    void SetPresenter(Presenter aPresenter) { presenter_ = std::move(aPresenter); }
    void SetBannerPresenter(BannerPresenter aPresenter) { bannerPresenter_ = std::move(aPresenter); }
    bool hasPresenter() const { return static_cast<bool>(presenter_); }
    void SetBehaviour(Unit aUnit, Behaviour aBehaviour) { behaviour_[static_cast<int>(aUnit)] = aBehaviour; }
    Behaviour behaviour(Unit aUnit) const { return behaviour_[static_cast<int>(aUnit)]; }
    // The player's setting: banners and interstitials are not served (rewarded videos still are,
    // since players ask for them).
    void SetBannersAndInterstitialsOff(bool anOff) { bannersAndInterstitialsOff_ = anOff; }
    bool bannersAndInterstitialsOff() const { return bannersAndInterstitialsOff_; }
    // The adverts are packaged with the game, so they never wait for a network.
    bool InternetReachable() const { return true; }
    // The clock loads are timed by; the world's real time unless a test sets one.
    void SetClock(std::function<double()> aClock) { answers_.SetClock(std::move(aClock)); }
    void SetPaused(bool aPaused) { paused_ = aPaused; }
    bool paused() const { return paused_; }

    void LoadInterstitial();
    bool IsInterstitialReady() const { return interstitialReady_; }
    void ShowInterstitial();

    void LoadBanner();
    void DisplayBanner();
    void HideBannerView();
    void DestroyBanner();
    bool bannerOnScreen() const { return bannerOnScreen_; }

    bool IsRewardedVideoAvailable() const { return rewardedAvailable_; }
    void ShowRewardedVideo();

    // Delivers the answers that are due.
    void OnFrameBegin(World& world) override;
    // The same, for tests that drive the service without a frame loop.
    void Pump();

    // Counts for tests and the run summary.
    int interstitialsShown() const { return interstitialsShown_; }
    int videosShown() const { return videosShown_; }

private:
    void Later(double aDelay, std::function<void()> aDeliver) { answers_.Later(aDelay, std::move(aDeliver)); }
    void LoadRewardedVideo();
    void SetRewardedAvailable(bool anAvailable);

    Handlers handlers_;
    Presenter presenter_;
    BannerPresenter bannerPresenter_;
    Behaviour behaviour_[3] = {Behaviour::Serve, Behaviour::Serve, Behaviour::Serve};
    AnswerQueue answers_;
    std::string appKey_;
    std::string userId_;
    bool initialized_ = false;
    bool paused_ = false;
    bool bannersAndInterstitialsOff_ = false;
    bool interstitialLoading_ = false;
    bool interstitialReady_ = false;
    bool bannerLoading_ = false;
    bool bannerLoaded_ = false;
    bool bannerOnScreen_ = false;
    int bannerGeneration_ = 0;  // a destroyed banner's late answer is dropped
    bool rewardedLoading_ = false;
    bool rewardedAvailable_ = false;
    bool showing_ = false;  // one full-screen advert at a time
    int interstitialsShown_ = 0;
    int videosShown_ = 0;
};

}  // namespace rv
