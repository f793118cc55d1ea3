/*
 * Stands in for an advert service inside the game, with the outcome of each load or show picked by
 * behaviour(). Load results, closings and show failures go through Later, so callers do not hear
 * them inside their own call, and OnFrameBegin pumps the answers every frame. Full-screen adverts
 * are drawn by presenter_, and showing_ keeps two of them from overlapping; the banner has its own
 * presenter and state. Interstitials and banners must be loaded by the caller, while rewarded
 * videos are loaded from Init and again after a show ends or fails.
 */
#include "platform/services/AdService.h"

#include <memory>

#include "platform/app/EngineConfig.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/scene/SystemRegistry.h"
#include "platform/scene/World.h"

namespace rv {

RV_SYSTEM_KIND(AdService, SystemOrder::Services,
               [](World& world, const EngineConfig&) -> WorldSystem* { return world.AddSystem<AdService>(); });

namespace {
constexpr const char* kLog = "AdService";

}  // namespace

void AdService::Init(const std::string& anAppKey, const std::string& aUserId) {
    appKey_ = anAppKey;
    userId_ = aUserId;
    initialized_ = true;
    // The key and the id are the player's business and the service's: the log only says they are set.
    Log::Info(kLog, Str("Started with the game's own adverts (application key ", appKey_.empty() ? "missing" : "set",
                        ", user id ", userId_.empty() ? "missing" : "set", ")."));
    // The first rewarded video loads without being asked for, and a missing key or id does not
    // prevent it.
    LoadRewardedVideo();
}

void AdService::OnFrameBegin(World& world) {
    // Set before the pump, so answers_ has the current world when the callbacks run.
    answers_.SetWorld(&world);
    Pump();
}

void AdService::Pump() { answers_.Pump(); }

// --- interstitial -----------------------------------------------------------------------------------

void AdService::LoadInterstitial() {
    // A call while one is loading or ready is ignored and gets no answer of its own.
    if (interstitialLoading_ || interstitialReady_) return;
    interstitialLoading_ = true;
    // The loading flag stays set until the failure is delivered, so repeated calls during the wait
    // do not queue more failures.
    auto fail = [this](const std::string& anError) {
        Later(loadSeconds, [this, anError] {
            interstitialLoading_ = false;
            if (handlers_.interstitialLoadFailed) handlers_.interstitialLoadFailed(anError);
        });
    };
    if (bannersAndInterstitialsOff_) return fail("interstitials are turned off in the settings");
    switch (behaviour(Unit::Interstitial)) {
        case Behaviour::Unavailable: return fail("no interstitial is available");
        case Behaviour::FailLoad: return fail("the interstitial failed to load");
        // No answer is queued and interstitialLoading_ stays set, so further calls stop at the
        // first test.
        case Behaviour::NeverLoad: return;
        default: break;
    }
    Later(loadSeconds, [this] {
        interstitialLoading_ = false;
        interstitialReady_ = true;
        if (handlers_.interstitialReady) handlers_.interstitialReady();
    });
}

void AdService::ShowInterstitial() {
    // Whatever stops the card from showing, the caller still hears that it closed.
    auto closeAtOnce = [this](const char* why) {
        Log::Warning(kLog, Str("The interstitial is not shown: ", why, "."));
        Later(0.0, [this] {
            if (handlers_.interstitialClosed) handlers_.interstitialClosed();
        });
    };
    // These three refusals come before the ready flag is cleared, so an interstitial that is
    // loaded stays available for another try. Past them it is used up, even if it then fails to
    // show.
    if (!interstitialReady_) return closeAtOnce("none is ready");
    if (showing_) return closeAtOnce("another advert is on screen");
    if (!presenter_) return closeAtOnce("nothing can show adverts in this run");
    interstitialReady_ = false;
    if (behaviour(Unit::Interstitial) == Behaviour::FailShow) return closeAtOnce("it failed to show");
    // Returns before showing_ is set: the caller never hears of a closing, but other adverts are
    // not blocked.
    if (behaviour(Unit::Interstitial) == Behaviour::NeverClose) return;
    showing_ = true;
    ++interstitialsShown_;
    // Shared by all copies of the callback, so only the presenter's first answer counts and the
    // closing is reported once.
    auto answered = std::make_shared<bool>(false);
    presenter_(Unit::Interstitial, [this, answered](Outcome) {
        if (*answered) return;
        *answered = true;
        // Cleared before the handler is queued, so a handler that shows the next advert is not
        // refused because of this one.
        showing_ = false;
        Later(0.0, [this] {
            if (handlers_.interstitialClosed) handlers_.interstitialClosed();
        });
    });
}

// --- banner -------------------------------------------------------------------------------------------

void AdService::LoadBanner() {
    if (bannerLoading_) return;
    bannerLoading_ = true;
    bannerLoaded_ = false;
    // Ties the answer to this load. If load 1 is followed by DestroyBanner (2) and a new load (3),
    // the answer of load 1 finds 3 and does nothing.
    const int generation = ++bannerGeneration_;
    auto fail = [this, generation](const std::string& anError) {
        Later(loadSeconds, [this, generation, anError] {
            if (generation != bannerGeneration_) return;
            bannerLoading_ = false;
            if (handlers_.bannerLoadFailed) handlers_.bannerLoadFailed(anError);
        });
    };
    if (bannersAndInterstitialsOff_) return fail("banners are turned off in the settings");
    switch (behaviour(Unit::Banner)) {
        case Behaviour::Unavailable: return fail("no banner is available");
        case Behaviour::FailLoad: return fail("the banner failed to load");
        case Behaviour::NeverLoad: return;
        default: break;
    }
    Later(loadSeconds, [this, generation] {
        if (generation != bannerGeneration_) return;
        bannerLoading_ = false;
        bannerLoaded_ = true;
        if (handlers_.bannerLoaded) handlers_.bannerLoaded();
    });
}

void AdService::DisplayBanner() {
    // Repeated calls are ignored, so the presenter is told only about real changes.
    if (!bannerLoaded_ || bannerOnScreen_) return;
    bannerOnScreen_ = true;
    if (bannerPresenter_) bannerPresenter_(true);
}

// The banner stays loaded, so DisplayBanner can bring it back without another load.
void AdService::HideBannerView() {
    if (!bannerOnScreen_) return;
    bannerOnScreen_ = false;
    if (bannerPresenter_) bannerPresenter_(false);
}

void AdService::DestroyBanner() {
    // Hidden first, so the presenter hears of it. Raising the generation afterwards cancels the
    // answer of a load still under way.
    HideBannerView();
    bannerLoaded_ = false;
    bannerLoading_ = false;
    ++bannerGeneration_;
}

// --- rewarded video ---------------------------------------------------------------------------------

void AdService::SetRewardedAvailable(bool anAvailable) {
    const bool changed = anAvailable != rewardedAvailable_;
    rewardedAvailable_ = anAvailable;
    // Reports changes only, and after the field is updated, so a handler that reads the
    // availability sees the new value.
    if (changed && handlers_.rewardedAvailabilityChanged) handlers_.rewardedAvailabilityChanged(anAvailable);
}

// A load that fails has no handler call of its own. It returns before rewardedLoading_ is set, so
// a later call may try again.
void AdService::LoadRewardedVideo() {
    if (rewardedLoading_ || rewardedAvailable_) return;
    switch (behaviour(Unit::RewardedVideo)) {
        case Behaviour::Unavailable:
        case Behaviour::FailLoad:
        case Behaviour::NeverLoad: return;  // availability stays "none"
        default: break;
    }
    rewardedLoading_ = true;
    Later(loadSeconds, [this] {
        rewardedLoading_ = false;
        SetRewardedAvailable(true);
    });
}

void AdService::ShowRewardedVideo() {
    auto failAtOnce = [this](const char* why) {
        Log::Warning(kLog, Str("The rewarded video is not shown: ", why, "."));
        // Copied into a string that the queued answer owns, since the answer runs after this call
        // has returned.
        std::string error = why;
        Later(0.0, [this, error] {
            if (handlers_.rewardedShowFailed) handlers_.rewardedShowFailed(error);
        });
    };
    if (!rewardedAvailable_) return failAtOnce("none is loaded");
    if (showing_) return failAtOnce("another advert is on screen");
    if (!presenter_) return failAtOnce("nothing can show adverts in this run");
    // Reported within this call, before the video starts. It also lets LoadRewardedVideo run
    // afterwards, which returns early while a video is available.
    SetRewardedAvailable(false);
    const Behaviour b = behaviour(Unit::RewardedVideo);
    if (b == Behaviour::FailShow) {
        failAtOnce("it failed to show");
        return LoadRewardedVideo();
    }
    // No outcome is reported and no new video is loaded here.
    if (b == Behaviour::NeverClose) return;
    showing_ = true;
    ++videosShown_;
    auto answered = std::make_shared<bool>(false);
    presenter_(Unit::RewardedVideo, [this, answered](Outcome anOutcome) {
        if (*answered) return;
        *answered = true;
        showing_ = false;
        Log::Info(kLog, Str("The rewarded video ended: ",
                            anOutcome == Outcome::Completed ? "watched to the end"
                            : anOutcome == Outcome::Skipped ? "closed early"
                                                            : "failed", "."));
        // Exactly one handler answers each outcome: a video watched to the end calls rewarded and
        // not rewardedClosed as well.
        Later(0.0, [this, anOutcome] {
            if (anOutcome == Outcome::Completed) {
                if (handlers_.rewarded) handlers_.rewarded();
            } else if (anOutcome == Outcome::Skipped) {
                if (handlers_.rewardedClosed) handlers_.rewardedClosed();
            } else if (handlers_.rewardedShowFailed) {
                handlers_.rewardedShowFailed("the video stopped");
            }
        });
        LoadRewardedVideo();
    });
}

}  // namespace rv
