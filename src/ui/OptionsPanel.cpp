/*
 * Polls the settings every frame instead of being told of changes, and touches the row or an icon
 * only when it differs from what is shown. On a mobile build Awake hides the full screen and
 * quality buttons, and ShowButtons and Update return before reaching them, so they stay hidden.
 */
#include "ui/OptionsPanel.h"

#include "core/Data.h"
#include "core/GameData.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "ui/AdHighlyRecommented.h"
#include "ui/MenuPanel.h"
#include "ui/Options.h"
#include "ui/PanelTools.h"

namespace rv {

RV_COMPONENT_KIND(OptionsPanel);

namespace {

constexpr const char* kSheet = "Sprites/Vederi2Options";

void ShowSprite(const Component& aPanel, const char* aPath, const char* aSprite) {
    SceneObject* icon = PanelTools::Child(aPanel, aPath);
    Image* image = icon ? icon->GetComponent<Image>() : nullptr;
    // A null name, as QualitySprite gives for an unknown quality, leaves the previous icon in
    // place.
    if (image && aSprite && image->sprite != aSprite) image->SetSprite(kSheet, aSprite);
}

}  // namespace

const char* OptionsPanel::QualitySprite(const std::string& aQuality) {
    if (aQuality == "Fantastic") return "QualityHigh";
    if (aQuality == "Simple") return "QualityMedium";
    if (aQuality == "Fastest") return "QualityLow";
    return nullptr;
}

void OptionsPanel::Awake() {
    // A touch build has no window to switch and a fixed quality.
    if (!GameData::mobile) return;
    gameObject()->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    for (const char* button : {"FullScreenButton", "QualityButton"}) PanelTools::Show(*this, button, false);
}

bool OptionsPanel::RecommendedCardShown() {
    const AdHighlyRecommented* card = AdHighlyRecommented::Current();
    return card && card->gameObject()->activeInHierarchy() && card->bodyShown();
}

void OptionsPanel::ShowButtons(bool aShown) {
    buttonsShown_ = aShown;
    PanelTools::Show(*this, "AudioToggleButton", aShown);
    PanelTools::Show(*this, "SettingsButton", aShown);
    // Without this return, closing the recommended card would bring back the two buttons Awake
    // hid.
    if (GameData::mobile) return;
    PanelTools::Show(*this, "FullScreenButton", aShown);
    PanelTools::Show(*this, "QualityButton", aShown);
}

void OptionsPanel::Update() {
    // buttonsShown_ remembers the last state applied, so the children are switched only when the
    // card comes or goes.
    if (const bool shown = !RecommendedCardShown(); shown != buttonsShown_) ShowButtons(shown);
    ShowSprite(*this, "AudioToggleButton/Icon", MenuPanel::SoundOff() ? "SoundOff" : "SoundOn");
    if (GameData::mobile) return;
    // This icon names the mode a press would lead to, while the sound icon above names the present
    // state.
    ShowSprite(*this, "FullScreenButton/Icon", Options::IsFullScreen(world()) ? "Windowed" : "Fullscreen");
    ShowSprite(*this, "QualityButton/Icon", QualitySprite(Data::quality));
}

}  // namespace rv
