/*
 * Chooses a promoted game whenever the component is enabled, using the main menu panel's weighted
 * draw, and shows its card at once without delay or pulse. The chosen entry is copied, so a tap
 * opens the store page of the game in the picture even if the manager's list has changed since.
 */
#include "ui/AdHighlyRecommentedinPause.h"

#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"
#include "services/MoreGamesControllerFull.h"
#include "services/PromotionGameManager.h"
#include "ui/AdHighlyRecommented.h"

namespace rv {

RV_COMPONENT_KIND(AdHighlyRecommentedinPause);

namespace {
constexpr const char* kLog = "AdHighlyRecommentedinPause";
}

void AdHighlyRecommentedinPause::OnEnable() { ShowAdHighlyRecommented(); }

void AdHighlyRecommentedinPause::ShowAdHighlyRecommented() {
    PromotionGameManager* promotion = PromotionGameManager::instance.get();
    // A missing manager becomes the same -1 as an empty draw, so one branch handles both and the
    // manager is known to exist after it.
    const int index = promotion ? AdHighlyRecommented::GetShowIndex(world(), promotion->HighlyPromotionGameInfoList()) : -1;
    // With no game to show the card stays hidden rather than showing an empty frame.
    if (index < 0) {
        // adhrm may still hold the previous game; clearing this flag is what keeps a tap from
        // opening its page.
        hasEntry = false;
        HideAdHighlyRecommented();
        return;
    }
    adhrm = promotion->HighlyPromotionGameInfoList()[static_cast<size_t>(index)];
    hasEntry = true;
    if (Transform* body = transform().Find("RecommentedSonTrans")) body->gameObject()->SetActive(true);
    Log::Info(kLog, Str("last show ShowAdHighlyRecommented    ", index));
    if (Transform* picture = transform().Find("RecommentedSonTrans/Image_Appset"))
        if (Image* image = picture->gameObject()->GetComponent<Image>())
            image->SetSprite(PromotionGameManager::kPictureSheet, adhrm.highlyGameIconTexture);
}

void AdHighlyRecommentedinPause::HideAdHighlyRecommented() {
    // Only the body child is switched off, leaving this component's own object to be enabled again
    // with the pause menu.
    if (Transform* body = transform().Find("RecommentedSonTrans")) body->gameObject()->SetActive(false);
}

void AdHighlyRecommentedinPause::OnClickOpenBtn() {
    if (hasEntry) MoreGamesControllerFull::OpenStorePage(world(), adhrm.highlyGamePackageId);
}

}  // namespace rv
