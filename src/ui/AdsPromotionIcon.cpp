/*
 * Keeps a promoted game's picture on the menu and replaces it on a timer. UpdateShowMessage asks
 * the manager for an item, ChangeSprite displays it and sets the next deadline, and Update calls
 * UpdateShowMessage again once that deadline has passed. The icon starts hidden; if no item is
 * available on enabling, the data download event starts the cycle.
 */
#include "ui/AdsPromotionIcon.h"

#include <algorithm>

#include "core/EventDispatcher.h"
#include "core/EventStringEnum.h"
#include "core/Scripts.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/MoreGamesControllerFull.h"
#include "services/PromotionGameManager.h"

namespace rv {

RV_COMPONENT_KIND(AdsPromotionIcon);

AdsPromotionIcon* AdsPromotionIcon::Current() { return Scripts::adIcon.As<AdsPromotionIcon>().get(); }

void AdsPromotionIcon::Awake() {
    Scripts::adIcon = Ref<Component>(this);
    SetShown(false);
}

void AdsPromotionIcon::OnDestroy() {
    if (Scripts::adIcon.get() == this) Scripts::adIcon.reset();
}

bool AdsPromotionIcon::iconShown() const {
    const Image* image = gameObject()->GetComponent<Image>();
    return image && image->enabled();
}

void AdsPromotionIcon::SetShown(bool aShown) {
    // The image and button are disabled rather than the whole object, so Update and the event
    // listener keep working while the icon is hidden.
    if (Image* image = gameObject()->GetComponent<Image>()) image->SetEnabled(aShown);
    if (Button* button = gameObject()->GetComponent<Button>()) button->SetEnabled(aShown);
    // The "AD" mark goes with the icon, label and all.
    if (Transform* ads = transform().Find("Image_Ads")) ads->gameObject()->SetActive(aShown);
    // The sparkle goes off even when the icon is shown; ChangeSprite turns it on again a moment
    // later, so it starts anew with each picture.
    if (Transform* bling = transform().Find("BlingGif")) bling->gameObject()->SetActive(false);
}

void AdsPromotionIcon::OnEnable() {
    UpdateShowMessage();
    Ref<AdsPromotionIcon> self(this);
    listener_ = EventDispatcher::GetInstance().GetEventManagerInstance().AddEventListener<>(
        EventStringEnum::OnHighlyRecommentedDataDownload, [self] {
            // An arriving download only matters while there is no item, so it does not cut short a
            // picture already on show.
            if (self && !self->hasItem) self->UpdateShowMessage();
        });
}

void AdsPromotionIcon::OnDisable() {
    EventDispatcher::GetInstance().GetEventManagerInstance().RemoveEventListener<>(EventStringEnum::OnHighlyRecommentedDataDownload, listener_);
}

void AdsPromotionIcon::UpdateShowMessage() {
    PromotionGameManager* promotion = PromotionGameManager::instance.get();
    if (!promotion) return;
    HighlyPromotionGameInfo item;
    // With no item to offer, the icon stays as it is.
    if (!promotion->GetIconAdsMessageItem(item)) return;
    _adsMessageItem = item;
    hasItem = true;
    ChangeSprite();
}

void AdsPromotionIcon::ChangeSprite() {
    SetShown(true);
    if (Image* image = gameObject()->GetComponent<Image>())
        image->SetSprite(PromotionGameManager::kPictureSheet, _adsMessageItem.highlyGameIconTexture);
    _isStartTiming = true;
    // With the default 5 s, a picture set at time 12 is due for replacement after 17.
    _nextUpdateTime = static_cast<float>(world().time().time()) + _updateSpakeTime;
    transform().SetLocalScale({0.3f, 0.3f, 0.3f});
    // Zero starts the pop-in that Update runs; a negative value means none is running.
    popTime_ = 0.0f;
    Ref<AdsPromotionIcon> self(this);
    Invoke("Bling", 0.1f, [self] {
        if (!self) return;
        if (Transform* bling = self->transform().Find("BlingGif")) bling->gameObject()->SetActive(true);
    });
}

void AdsPromotionIcon::Update() {
    if (popTime_ >= 0.0f) {
        popTime_ += world().time().deltaTime();
        // Grows from 0.3 to full size: halfway, at 0.15 s, the scale is 0.65. The cap makes a long
        // last frame end at exactly 1 instead of overshooting.
        const float s = 0.3f + 0.7f * std::min(popTime_ / kPopSeconds, 1.0f);
        transform().SetLocalScale({s, s, s});
        if (popTime_ >= kPopSeconds) popTime_ = -1.0f;
    }
    if (!_isStartTiming || world().time().time() <= _nextUpdateTime) return;
    // Cleared before the update, because ChangeSprite sets it again for the next picture; the
    // other order would stop the cycle after one change.
    _isStartTiming = false;
    UpdateShowMessage();
}

void AdsPromotionIcon::OnClickIconBtn() {
    if (MoreGamesControllerFull* more = MoreGamesControllerFull::Instance.get()) more->Show();
    else Log::Warning("AdsPromotionIcon", "No more-games page in this build.");
}

}  // namespace rv
