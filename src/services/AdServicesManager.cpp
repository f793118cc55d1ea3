/*
 * Connects the game to the advertising service of the scene world and turns its events into plain
 * answers for callers. Awake reads the settings, Start registers the handlers and initialises the
 * service, and Update then expires stale requests and keeps an interstitial and a banner loaded.
 * Requests to show an advert store a callback, which a service event, a timeout or the component's
 * destruction answers and clears. The "since" times and the last-failure times share one
 * convention: -1 means nothing is pending or has failed.
 */
#include "services/AdServicesManager.h"

#include <random>

#include "core/ArchiveData.h"
#include "core/Data.h"
#include "core/DicEntry.h"
#include "core/Dictionary.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/services/AdService.h"
#include "platform/storage/PreferenceStore.h"

namespace rv {

RV_COMPONENT_KIND(AdServicesManager);

namespace {
constexpr const char* kLog = "AdServicesManager";

// Gives null when there are no global settings, the key is absent, or its type differs from the
// one asked for. Only the type mismatch is logged, and on null the callers leave their member as
// it was.
const DicEntry* Setting(const char* aKey, EntryType aType) {
    if (!Data::Globals) return nullptr;
    const DicEntry* entry = Data::Globals->Find(aKey);
    if (entry && entry->type != aType) {
        Log::Warning(kLog, Str("The setting ", aKey, " has the wrong type; its default is used."));
        return nullptr;
    }
    return entry;
}
}  // namespace

void AdServicesManager::DescribeFields(FieldTable& f) {
    f.Add("_initialized", &AdServicesManager::_initialized)
        .Add("_isBannerLoaded", &AdServicesManager::_isBannerLoaded)
        .Add("_isBannerShowing", &AdServicesManager::_isBannerShowing)
        .Add("_isBannerLoading", &AdServicesManager::_isBannerLoading)
        .Add("_bannerLastFailed", &AdServicesManager::_bannerLastFailed)
        .Add("_intersitialLoading", &AdServicesManager::_intersitialLoading)
        .Add("_lastInterstitialFailed", &AdServicesManager::_lastInterstitialFailed)
        .Add("_rewardedVideoLoaded", &AdServicesManager::_rewardedVideoLoaded)
        .Add("bannersAndInterstitials", &AdServicesManager::bannersAndInterstitials);
}

// Reuses the stored id if its length is right, and otherwise draws a new one. With no store, or a
// read-only one, the new id is not kept, so the next call draws a different one.
std::string AdServicesManager::AppScopedUserId(PreferenceStore* aStore) {
    std::string id = aStore ? aStore->GetString(kUserIdKey, "") : std::string();
    if (id.size() == kUserIdLength) return id;
    // Not the game's seeded source: the id must not depend on the seed, nor move a replay's draws.
    std::random_device device;
    static constexpr std::string_view kHex = "0123456789abcdef";
    id.assign(kUserIdLength, '0');
    // There are 16 digits, so each draw is reduced to 0..15: a draw of 26 gives 10, which is 'a'.
    for (char& c : id) c = kHex[device() % kHex.size()];
    if (aStore && !aStore->readOnly()) {
        aStore->SetString(kUserIdKey, id);
        aStore->Save();
    }
    return id;
}

void AdServicesManager::Awake() {
    instance = Ref<AdServicesManager>(this);
    if (const DicEntry* key = Setting("AdAppKey", EntryType::STRING)) appKey = key->s();
    if (const DicEntry* shown = Setting("ShowBannersAndInterstitials", EntryType::BOOL)) bannersAndInterstitials = shown->b();
}

// The clock behind all load, retry and show times. A realTime function, when set, replaces the
// world's clock, so the times compared must come from here.
double AdServicesManager::Now() const {
    if (realTime) return realTime();
    return world().time().realtimeSinceStartup();
}

// Without a service _initialized stays false, so Update does nothing and video requests are
// answered no.
void AdServicesManager::Start() {
    service_ = world().GetSystem<AdService>();
    if (!service_) {
        Log::Error(kLog, "This build has no advertising service: no advert is offered and every request is answered no.");
        return;
    }
    if (appKey.empty()) Log::Warning(kLog, "No AdAppKey setting: the advertising service starts without a key.");
    PreferenceStore* store = ArchiveData::HasInstance() ? &ArchiveData::GetInstance().store() : nullptr;
    service_->SetBannersAndInterstitialsOff(!bannersAndInterstitials);
    // Handlers go in before Init, so that an event raised during Init already finds them.
    ConnectHandlers();
    service_->Init(appKey, AppScopedUserId(store));
    if (!bannersAndInterstitials) Log::Info(kLog, "Banners and interstitials are off (setting ShowBannersAndInterstitials).");
    _initialized = true;
}

// Each handler tests its captured Ref first and does nothing once that is empty, so a late event
// does not touch a component that is gone.
void AdServicesManager::ConnectHandlers() {
    Ref<AdServicesManager> self(this);
    AdService::Handlers h;
    h.interstitialReady = [self] {
        if (!self) return;
        self->_lastInterstitialFailed = -1.0f;
        self->_intersitialLoading = false;
        self->interstitialLoadSince_ = -1.0;
    };
    h.interstitialLoadFailed = [self](const std::string& anError) {
        if (!self) return;
        Log::Info(kLog, Str("Interstitial load failed: ", anError));
        self->_intersitialLoading = false;
        self->interstitialLoadSince_ = -1.0;
        self->_lastInterstitialFailed = static_cast<float>(self->Now());
    };
    h.interstitialClosed = [self] {
        if (!self) return;
        // The waiting caller is answered before the next interstitial is requested.
        self->AnswerInterstitial();
        self->LoadInterstitial();
    };
    h.rewardedAvailabilityChanged = [self](bool anAvailable) {
        if (self) self->_rewardedVideoLoaded = anAvailable;
    };
    h.rewarded = [self] {
        if (!self) return;
        // The first answer wins: AnswerVideo clears the callback, so a rewardedClosed that follows
        // finds nobody waiting and cannot turn the yes into a no.
        self->AnswerVideo(true);
        self->_rewardedVideoLoaded = self->service_ && self->service_->IsRewardedVideoAvailable();
    };
    h.rewardedShowFailed = [self](const std::string& anError) {
        if (!self) return;
        Log::Info(kLog, Str("Rewarded video failed: ", anError));
        self->AnswerVideo(false);
    };
    h.rewardedClosed = [self] {
        if (self) self->AnswerVideo(false);
    };
    h.bannerLoaded = [self] {
        if (!self) return;
        // A loaded banner is kept hidden; only ShowBanner displays it.
        if (self->service_) self->service_->HideBannerView();
        self->_bannerLastFailed = -1.0f;
        self->_isBannerLoading = false;
        self->_isBannerLoaded = true;
        self->_isBannerShowing = false;
        self->bannerLoadSince_ = -1.0;
    };
    h.bannerLoadFailed = [self](const std::string& anError) {
        if (!self) return;
        Log::Info(kLog, Str("Banner load failed: ", anError));
        self->_bannerLastFailed = static_cast<float>(self->Now());
        self->_isBannerLoading = false;
        self->_isBannerLoaded = false;
        self->_isBannerShowing = false;
        self->bannerLoadSince_ = -1.0;
    };
    service_->SetHandlers(std::move(h));
}

// Timeouts run before the loads, because an expired request still holds its loading flag, which
// would block a new one.
void AdServicesManager::Update() {
    if (!_initialized || !service_ || !service_->InternetReachable()) return;
    CheckTimeouts();
    LoadInterstitial();
    LoadBanner();
}

// Handles requests the service never answered. An expired load is treated as a failure at this
// moment, so the retry wait starts now; an expired show is answered so that its caller can go on.
void AdServicesManager::CheckTimeouts() {
    const double now = Now();
    if (interstitialLoadSince_ >= 0.0 && now - interstitialLoadSince_ >= kLoadTimeoutSeconds) {
        Log::Warning(kLog, "The interstitial load was never answered; trying again later.");
        interstitialLoadSince_ = -1.0;
        _intersitialLoading = false;
        _lastInterstitialFailed = static_cast<float>(now);
    }
    if (bannerLoadSince_ >= 0.0 && now - bannerLoadSince_ >= kLoadTimeoutSeconds) {
        Log::Warning(kLog, "The banner load was never answered; trying again later.");
        bannerLoadSince_ = -1.0;
        if (service_) service_->DestroyBanner();
        _isBannerLoading = false;
        _isBannerLoaded = false;
        _bannerLastFailed = static_cast<float>(now);
    }
    if (interstitialShowSince_ >= 0.0 && now - interstitialShowSince_ >= kShowTimeoutSeconds) {
        Log::Warning(kLog, "The interstitial never closed; going on without it.");
        AnswerInterstitial();
    }
    if (videoShowSince_ >= 0.0 && now - videoShowSince_ >= kShowTimeoutSeconds) {
        Log::Warning(kLog, "The rewarded video never ended; it counts as not watched.");
        AnswerVideo(false);
    }
}

void AdServicesManager::LoadInterstitial() {
    if (!service_ || !bannersAndInterstitials || !service_->InternetReachable()) return;
    if (_intersitialLoading || IsInterstitialReady()) return;
    // After a failure at 100 s, no new load starts until the clock reaches 100 + kRetrySeconds. A
    // successful load sets the time back to -1, which lifts the wait.
    if (_lastInterstitialFailed > 0.0f && Now() - _lastInterstitialFailed < kRetrySeconds) return;
    _intersitialLoading = true;
    interstitialLoadSince_ = Now();
    service_->LoadInterstitial();
}

void AdServicesManager::LoadBanner() {
    if (!service_ || !bannersAndInterstitials) return;
    if (_isBannerLoaded || _isBannerShowing || _isBannerLoading) return;
    if (_bannerLastFailed > -1.0f && Now() - _bannerLastFailed < kRetrySeconds) return;
    _isBannerLoaded = false;
    _isBannerLoading = true;
    bannerLoadSince_ = Now();
    // Any earlier banner is destroyed before the new load, and the view is hidden right after it
    // so that loading alone shows nothing.
    service_->DestroyBanner();
    service_->LoadBanner();
    service_->HideBannerView();
}

bool AdServicesManager::IsInterstitialReady() const { return service_ && service_->IsInterstitialReady(); }

// With no banner loaded this only asks for one. It arrives hidden, so the caller has to call again
// to see it.
void AdServicesManager::ShowBanner() {
    if (_isBannerLoaded) {
        if (service_) service_->DisplayBanner();
        _isBannerShowing = true;
    } else {
        LoadBanner();
        _isBannerShowing = false;
    }
}

void AdServicesManager::HideBanner() {
    if (!_isBannerShowing) return;
    if (service_) service_->HideBannerView();
    _isBannerShowing = false;
}

void AdServicesManager::ShowInterstitial(std::function<void()> aCallBack) {
    if (InterstitialCallBack) {
        // One card at a time: the newcomer is told at once that nothing was shown.
        Log::Warning(kLog, "An interstitial is already on screen; the new request is answered at once.");
        if (aCallBack) aCallBack();
        return;
    }
    InterstitialCallBack = std::move(aCallBack);
    // Callback and start time are set before the service is called: if it closes the advert within
    // that call, AnswerInterstitial finds both and clears them. Set afterwards, they would stay
    // behind as a show still running.
    interstitialShowSince_ = Now();
    if (service_) service_->ShowInterstitial();
    else AnswerInterstitial();
}

// The callback gets exactly one answer: no at once when another video is waiting or none is
// loaded, otherwise the outcome of the show.
void AdServicesManager::ShowRewardVedio(std::function<void(bool)> aCallBack) {
    if (rewardVideoCallBack) {
        Log::Warning(kLog, "A rewarded video is already playing; the new request is answered no.");
        if (aCallBack) aCallBack(false);
        return;
    }
    if (!_rewardedVideoLoaded || !service_) {
        if (aCallBack) aCallBack(false);
        return;
    }
    rewardVideoCallBack = std::move(aCallBack);
    videoShowSince_ = Now();
    // The video is used up by this show; the flag rises again when the service reports one
    // available.
    _rewardedVideoLoaded = false;
    service_->ShowRewardedVideo();
}

// The callback is moved out and the member cleared before the call, so the callback may itself
// request another interstitial without being turned away as a second one. AnswerVideo works the
// same way.
void AdServicesManager::AnswerInterstitial() {
    interstitialShowSince_ = -1.0;
    std::function<void()> callBack = std::move(InterstitialCallBack);
    InterstitialCallBack = nullptr;
    if (callBack) callBack();
}

void AdServicesManager::AnswerVideo(bool aWatched) {
    videoShowSince_ = -1.0;
    std::function<void(bool)> callBack = std::move(rewardVideoCallBack);
    rewardVideoCallBack = nullptr;
    if (callBack) callBack(aWatched);
}

void AdServicesManager::OnApplicationPause(bool aPaused) {
    if (service_) service_->SetPaused(aPaused);
}

void AdServicesManager::OnDestroy() {
    // Handlers are removed first, so the service cannot reach this component while the remaining
    // callers are being answered.
    if (service_) service_->SetHandlers({});
    // Whoever still waits hears no, rather than never.
    AnswerVideo(false);
    AnswerInterstitial();
    // The shared instance is cleared only if it still points here, so a newer manager that has
    // replaced this one stays registered.
    if (instance.get() == this) instance.reset();
}

}  // namespace rv
