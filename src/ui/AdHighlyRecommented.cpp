/*
 * Draws one promoted game by weight, copies it into the panel and reveals the body after a short
 * delay, with a gentle pulse while it is up. Two paths lead here: a menu visit, which may put an
 * interstitial first, and the event saying that the promotion data has arrived. Both reach the
 * panel through the reference in Scripts that Awake sets, and share the play counter and
 * first-show flags kept in StartManager. Only the body child is hidden or shown by the panel's own
 * rules, while the holder stays active to receive events.
 */
#include "ui/AdHighlyRecommented.h"

#include <cmath>

#include "core/EventDispatcher.h"
#include "core/EventStringEnum.h"
#include "core/Scripts.h"
#include "core/StartManager.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdServicesManager.h"
#include "services/MoreGamesControllerFull.h"
#include "services/PromotionConfig.h"
#include "services/PromotionGameManager.h"
#include "services/RemoteConfigManager.h"

namespace rv {

RV_COMPONENT_KIND(AdHighlyRecommented);

AdHighlyRecommented* AdHighlyRecommented::Current() { return Scripts::adRecommend.As<AdHighlyRecommented>().get(); }

namespace {
constexpr const char* kLog = "AdHighlyRecommented";
constexpr const char* kBody = "RecommentedSonTrans";
}  // namespace

// The path is relative to this object, and a missing part gives null, which callers check so that
// an incomplete layout only loses that part.
SceneObject* AdHighlyRecommented::Part(const char* aPath) const {
    Transform* t = transform().Find(aPath);
    return t ? t->gameObject() : nullptr;
}

bool AdHighlyRecommented::bodyShown() const {
    SceneObject* body = Part(kBody);
    return body && body->activeSelf();
}

int AdHighlyRecommented::GetShowIndex(World& aWorld, const std::vector<HighlyPromotionGameInfo>& aList) {
    int total = 0;
    int r = 0;
    // The lambda keeps the drawn number in r on its way to ChooseWeighted and the weight sum comes
    // back through the pointer, so the log line below can show both.
    const int index = PromotionConfig::ChooseWeighted(aList, [&](int aTotal) { return r = aWorld.random().Range(1, aTotal + 1); }, &total);
    if (index < 0) {
        Log::Warning(kLog, Str("No promoted game can be chosen among ", aList.size(), " (no positive weight)."));
        return -1;
    }
    Log::Info(kLog, Str("random   ", r, "     totalNum  ", total));
    return index;
}

void AdHighlyRecommented::Awake() {
    Scripts::adRecommend = Ref<Component>(this);
    if (SceneObject* body = Part(kBody)) body->SetActive(false);
}

void AdHighlyRecommented::OnEnable() {
    // The listener captures nothing, because FirstShowRule looks the panel up itself. The id is
    // kept since OnDisable needs it to remove the listener.
    listener_ = EventDispatcher::GetInstance().GetEventManagerInstance().AddEventListener<>(
        EventStringEnum::OnHighlyRecommentedDataDownload, [] { FirstShowRule(); });
}

void AdHighlyRecommented::OnDisable() {
    EventDispatcher::GetInstance().GetEventManagerInstance().RemoveEventListener<>(EventStringEnum::OnHighlyRecommentedDataDownload, listener_);
    pulsing_ = false;
}

void AdHighlyRecommented::OnDestroy() {
    // Cleared only while it still points here, so a newer panel that has already registered itself
    // is not wiped out.
    if (Scripts::adRecommend.get() == this) Scripts::adRecommend.reset();
}

void AdHighlyRecommented::Update() {
    if (!pulsing_) return;
    pulseTime_ += world().time().deltaTime();
    // 0.7 down to 0.67 and back, linearly, for as long as the panel is up.
    const float phase = std::fmod(pulseTime_ / kPulseSeconds, 2.0f);
    // The phase runs from 0 to 2 and is folded into a triangle from 0 to 1 and back. At a pulse
    // time of 0.75 s the phase is 1.5, t is 0.5 and the scale is 0.685; a whole cycle takes 1 s.
    const float t = phase < 1.0f ? phase : 2.0f - phase;
    const float s = 0.7f + (0.67f - 0.7f) * t;
    if (SceneObject* layer = Part("RecommentedSonTrans/AnimationLayerTrans")) layer->transform().SetLocalScale({s, s, s});
}

void AdHighlyRecommented::CheckIsShowAdHighlyRecommented(bool isNoCheckPlayTimes) {
    PromotionGameManager* promotion = PromotionGameManager::instance.get();
    Log::Info(kLog, Str("highlyRecommended count ", promotion ? promotion->HighlyPromotionGameInfoList().size() : 0));
    if (!promotion || promotion->HighlyPromotionGameInfoList().empty()) return;
    StartManager* start = Scripts::startManager.get();
    RemoteConfigManager* config = RemoteConfigManager::Instance.get();
    // Without a remote configuration a single finished play is enough.
    const int interval = config ? config->showInterval : 1;
    if (start && start->alreadyPlayTimes >= interval) {
        // Only this branch resets the counter. A forced show below the interval leaves it alone:
        // with 1 play of 3 counted, two more plays still bring the next panel.
        start->alreadyPlayTimes = 0;
        ShowAdHighlyRecommented();
    } else if (isNoCheckPlayTimes) {
        ShowAdHighlyRecommented();
    } else {
        HideAdHighlyRecommented();
    }
}

void AdHighlyRecommented::ShowAdHighlyRecommented() {
    PromotionGameManager* promotion = PromotionGameManager::instance.get();
    if (!promotion) return;
    const auto& list = promotion->HighlyPromotionGameInfoList();
    const int index = GetShowIndex(world(), list);
    // Leaving before anything is changed keeps the former entry, picture and visibility when no
    // game can be drawn.
    if (index < 0) return;
    // A copy, so the entry on show does not depend on the manager's list staying as it is.
    adhrm = list[static_cast<size_t>(index)];
    hasEntry = true;
    Log::Info(kLog, Str("last show ShowAdHighlyRecommented    ", index));
    if (SceneObject* picture = Part("RecommentedSonTrans/AnimationLayerTrans/Image_App"))
        if (Image* image = picture->GetComponent<Image>(); image && image->sprite != adhrm.highlyGameIconTexture)
            image->SetSprite(PromotionGameManager::kPictureSheet, adhrm.highlyGameIconTexture);
    if (SceneObject* name = Part("RecommentedSonTrans/AnimationLayerTrans/Text_Name"))
        if (Text* text = name->GetComponent<Text>()) text->text = adhrm.gameName;
    pulsing_ = true;
    pulseTime_ = 0.0f;
    if (SceneObject* layer = Part("RecommentedSonTrans/AnimationLayerTrans")) layer->transform().SetLocalScale({0.7f, 0.7f, 0.7f});
    // A reveal still pending from an earlier call is dropped, so the delay counts from the latest
    // show. Hiding cancels it too, otherwise the body would pop up after being hidden.
    CancelInvoke("Reveal");
    Ref<AdHighlyRecommented> self(this);
    Invoke("Reveal", kRevealSeconds, [self] {
        // The call comes later, when the panel may already be gone.
        if (!self) return;
        if (SceneObject* body = self->Part(kBody)) body->SetActive(true);
    });
}

void AdHighlyRecommented::HideAdHighlyRecommented() {
    CancelInvoke("Reveal");
    pulsing_ = false;
    if (SceneObject* body = Part(kBody)) body->SetActive(false);
}

void AdHighlyRecommented::OnClickOpenBtn() {
    HideAdHighlyRecommented();
    if (MoreGamesControllerFull* more = MoreGamesControllerFull::Instance.get()) more->Show();
    else Log::Warning(kLog, "No more-games page in this build.");
}

void AdHighlyRecommented::FirstShowRule() {
    StartManager* start = Scripts::startManager.get();
    PromotionGameManager* promotion = PromotionGameManager::instance.get();
    auto* panel = AdHighlyRecommented::Current();
    // Every condition is tested before the flag is cleared below. A call that comes too early,
    // with no games known or the panel inactive, therefore leaves the first show available for a
    // later call.
    if (!start || !start->isFirstAppShowHighRecommented || !promotion || promotion->HighlyPromotionGameInfoList().empty()) return;
    if (!panel || !panel->gameObject()->activeInHierarchy()) return;
    start->isFirstAppShowHighRecommented = false;
    panel->CheckIsShowAdHighlyRecommented(true);
}

void AdHighlyRecommented::MenuVisit() {
    StartManager* start = Scripts::startManager.get();
    if (!start) return;
    // The panel's holder is part of the menu (the menu hides its children before each reveal);
    // its body stays hidden until a rule shows it.
    if (auto* panel = AdHighlyRecommented::Current()) panel->gameObject()->SetActive(true);
    // The holder has to be switched on before this, because FirstShowRule gives up on a panel that
    // is inactive in the hierarchy.
    if (start->isFirstAppShowHighRecommented && !start->isShowAdsFromSettlement) FirstShowRule();
    // The first visit sets the flag and leaves without an interstitial or a play-count check;
    // later visits find it set and go on to both.
    if (!start->isShowAdsFromSettlement) {
        start->isShowAdsFromSettlement = true;
        return;
    }
    auto check = [] {
        // The panel is looked up when the check runs, not when it is handed over, since an
        // interstitial may lie between the two.
        if (auto* panel = AdHighlyRecommented::Current()) panel->CheckIsShowAdHighlyRecommented(false);
    };
    AdServicesManager* ads = AdServicesManager::instance.get();
    if (ads && ads->IsInterstitialReady()) ads->ShowInterstitial(check);
    else check();
}

}  // namespace rv
