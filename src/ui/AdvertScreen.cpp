/*
 * Shows the banner, card and clip that the advertising service asks for through the presenters
 * registered in Awake. A clip or card stores the caller's answer, freezes the game's time and runs
 * on unscaled time in Update. Every ending, whether completed, skipped or destroyed, goes through
 * Finish, which clears the state, releases the time and only then gives the answer. Refresh
 * derives the visibility of all parts from the flags, so it follows each change of them.
 */
#include "ui/AdvertScreen.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rv {

RV_COMPONENT_KIND(AdvertScreen);

namespace {
constexpr const char* kLog = "AdvertScreen";
}

const std::vector<AdvertScreen::Scene>& AdvertScreen::ClipScenes() {
    // The clip's length follows from this list: five scenes of 3 s make 15 s, and another entry
    // would add 3 s.
    static const std::vector<Scene> scenes = {
        {"Thirty story missions across one huge city", "Trophy", Color::FromBytes(28, 40, 64)},
        {"Drive tanks, cars and the mammoth tank", "Tank", Color::FromBytes(44, 58, 30)},
        {"Fly helicopters, the attack chopper and a jet", "Helicopter", Color::FromBytes(24, 52, 78)},
        {"Ten guns, grenades, gadgets and bullet time", "Rifle", Color::FromBytes(70, 40, 20)},
        {"Battle and zombie modes: hold out wave after wave", "Skull", Color::FromBytes(64, 20, 24)},
    };
    return scenes;
}

SceneObject* AdvertScreen::Part(const char* aPath) const {
    Transform* t = transform().Find(aPath);
    return t ? t->gameObject() : nullptr;
}

void AdvertScreen::Awake() {
    Ref<AdvertScreen> self(this);
    if (SceneObject* skip = Part("Clip/AdvertSkipButton"))
        if (Button* b = skip->GetComponent<Button>()) b->onClick.AddListener([self] { if (self) self->Skip(); });
    if (SceneObject* close = Part("Card/Box/AdvertCloseButton"))
        if (Button* b = close->GetComponent<Button>()) b->onClick.AddListener([self] { if (self) self->CloseCard(); });
    service_ = world().GetSystem<AdService>();
    if (service_) {
        service_->SetPresenter([self](AdService::Unit aUnit, std::function<void(AdService::Outcome)> anAnswer) {
            // The service may still hold this callback after the screen has gone; the request then
            // gets a Failed answer instead of none.
            if (!self) {
                anAnswer(AdService::Outcome::Failed);
                return;
            }
            if (aUnit == AdService::Unit::RewardedVideo) self->PlayClip(std::move(anAnswer));
            else self->ShowCard(std::move(anAnswer));
        });
        service_->SetBannerPresenter([self](bool aShown) {
            if (self) self->ShowBannerStrip(aShown);
        });
    }
    Refresh();
}

void AdvertScreen::OnDestroy() {
    // The stored pointer is used only if the world still returns the same service, which may have
    // been removed or replaced by now.
    if (service_ && world().GetSystem<AdService>() == service_) {
        service_->SetPresenter(nullptr);
        service_->SetBannerPresenter(nullptr);
    }
    // An advert cut off by the screen going away was not watched.
    Finish(AdService::Outcome::Failed);
}

void AdvertScreen::ShowBannerStrip(bool aShown) {
    bannerShown_ = aShown;
    Refresh();
}

void AdvertScreen::PlayClip(std::function<void(AdService::Outcome)> anAnswer) {
    // A stored answer marks the screen as busy, for clip and card alike. The newcomer fails at
    // once and the running advert goes on undisturbed.
    if (answer_) {
        anAnswer(AdService::Outcome::Failed);
        return;
    }
    answer_ = std::move(anAnswer);
    clipPlaying_ = true;
    clipTime_ = 0.0f;
    // An index no scene has, so that ShowScene(0) does not take the first scene for one already
    // shown and return early.
    scene_ = static_cast<size_t>(-1);
    HoldGame();
    Log::Info(kLog, "The rewarded clip starts.");
    ShowScene(0);
    Refresh();
}

void AdvertScreen::ShowCard(std::function<void(AdService::Outcome)> anAnswer) {
    if (answer_) {
        anAnswer(AdService::Outcome::Failed);
        return;
    }
    answer_ = std::move(anAnswer);
    cardShown_ = true;
    cardTime_ = 0.0f;
    HoldGame();
    Refresh();
}

void AdvertScreen::Skip() {
    // The time is tested here too, so a call that does not come from the visible button cannot end
    // the clip early.
    if (!clipPlaying_ || !skippable()) return;
    Log::Info(kLog, Str("The rewarded clip was skipped after ", clipTime_, " s."));
    Finish(AdService::Outcome::Skipped);
}

void AdvertScreen::CloseCard() {
    // The player's tap and the timeout both count as Completed, and once the card is down a
    // further call does nothing.
    if (cardShown_) Finish(AdService::Outcome::Completed);
}

void AdvertScreen::Finish(AdService::Outcome anOutcome) {
    clipPlaying_ = false;
    cardShown_ = false;
    // The answer is taken out before it is called, so it runs once and may itself request another
    // advert without meeting the busy check.
    std::function<void(AdService::Outcome)> answer = std::move(answer_);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly for the
    // busy check to rely on.
    answer_ = nullptr;
    ReleaseGame();
    if (gameObject()) Refresh();
    if (answer) answer(anOutcome);
}

// A full-screen advert covers the game, so the game must not go on behind it: enemies would shoot a
// player who cannot see them. The clip and the card count real time, so they play on while held.
void AdvertScreen::HoldGame() {
    // A second hold must not store the 0 set by the first, or the game would stay frozen after
    // release.
    if (heldTimeScale_ >= 0.0f) return;
    heldTimeScale_ = world().time().timeScale();
    world().time().SetTimeScale(0.0f);
}

// The answer runs after this, so whatever it sets (a revival, a resumed pause) has the last word.
void AdvertScreen::ReleaseGame() {
    if (heldTimeScale_ < 0.0f) return;
    // Someone who changed the time scale meanwhile (a quit to the menu) keeps their choice.
    if (world().time().timeScale() == 0.0f) world().time().SetTimeScale(heldTimeScale_);
    // Negative rather than 0 marks "not held", because 0 is a valid stored scale when the game was
    // already paused.
    heldTimeScale_ = -1.0f;
}

void AdvertScreen::Update() {
    // Real time: the clip plays on while the game is paused or slowed.
    const float dt = world().time().unscaledDeltaTime();
    if (cardShown_) {
        cardTime_ += dt;
        if (cardTime_ >= kCardSeconds) CloseCard();
    }
    if (!clipPlaying_) return;
    clipTime_ += dt;
    // The end is tested before drawing, so the code below only sees times short of the full length
    // and the countdown stays above 0.
    if (clipTime_ >= ClipSeconds()) {
        Log::Info(kLog, "The rewarded clip was watched to the end.");
        Finish(AdService::Outcome::Completed);
        return;
    }
    // Truncation picks the scene: 7.5 s / 3 s is 2.5, so the third scene, index 2, is shown with
    // the bar half full.
    ShowScene(static_cast<size_t>(clipTime_ / kSceneSeconds));
    if (SceneObject* bar = Part("Clip/Progress/Fill"))
        if (Image* fill = bar->GetComponent<Image>()) fill->fillAmount = clipTime_ / ClipSeconds();
    if (SceneObject* skip = Part("Clip/AdvertSkipButton")) skip->SetActive(skippable());
    // Rounded up to whole seconds: at 1.2 s it reads "Skip in 4 s", and at 5 s it changes to
    // "Reward in 10 s".
    if (SceneObject* count = Part("Clip/Countdown"))
        if (Text* text = count->GetComponent<Text>())
            text->text = skippable() ? Str("Reward in ", static_cast<int>(std::ceil(ClipSeconds() - clipTime_)), " s")
                                     : Str("Skip in ", static_cast<int>(std::ceil(kSkippableAfter - clipTime_)), " s");
}

void AdvertScreen::ShowScene(size_t anIndex) {
    const auto& scenes = ClipScenes();
    anIndex = std::min(anIndex, scenes.size() - 1);
    // Update calls this every frame, so the parts are only touched when the scene changes.
    if (anIndex == scene_) return;
    scene_ = anIndex;
    const Scene& scene = scenes[anIndex];
    if (SceneObject* clip = Part("Clip"))
        if (Image* back = clip->GetComponent<Image>()) back->color = scene.background;
    if (SceneObject* picture = Part("Clip/Picture"))
        if (Image* image = picture->GetComponent<Image>()) image->SetSprite(kPictures, scene.picture);
    if (SceneObject* caption = Part("Clip/Caption"))
        if (Text* text = caption->GetComponent<Text>()) text->text = scene.caption;
}

void AdvertScreen::Refresh() {
    // The banner gives way to a full-screen advert, but bannerShown_ keeps the service's wish and
    // brings it back afterwards.
    if (SceneObject* banner = Part("Banner")) banner->SetActive(bannerShown_ && !clipPlaying_ && !cardShown_);
    if (SceneObject* card = Part("Card")) card->SetActive(cardShown_);
    if (SceneObject* clip = Part("Clip")) clip->SetActive(clipPlaying_);
    // Hidden when a clip starts, as its time is then 0; Update shows the button once the clip has
    // run 5 s.
    if (SceneObject* skip = Part("Clip/AdvertSkipButton")) skip->SetActive(clipPlaying_ && skippable());
}

}  // namespace rv
