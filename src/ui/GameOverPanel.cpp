/*
 * Reveals the lost-mission screen in steps. OnEnable clears audio and children and starts Reveal:
 * background and header at once, a random comment after 1.5 seconds, the two buttons a second
 * later. revealing_ is true for that time, and OnDisable uses it to stop a reveal that was cut
 * short.
 */
#include "ui/GameOverPanel.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Str.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "ui/PanelTools.h"
#include "ui/XLocalization.h"

namespace rv {

RV_COMPONENT_KIND(GameOverPanel);

void GameOverPanel::OnEnable() {
    PanelTools::StopAllAudio();
    // Hidden before the sequence starts, so a second visit does not begin with the buttons of the
    // first.
    PanelTools::HideChildren(*gameObject());
    revealing_ = true;
    reveal_ = StartSequence(Reveal());
}

void GameOverPanel::OnDisable() {
    if (revealing_) StopSequence(reveal_);
    revealing_ = false;
}

Sequence GameOverPanel::Reveal() {
    Log::Info("GameOverPanel", "GameOverPanelSequence started");
    PanelTools::Show(*this, "Background", true);
    PanelTools::Show(*this, "Header", true);
    PanelTools::PlaySFX("Interface/GameOver");
    co_await Seconds(1.5f);
    PanelTools::Show(*this, "Comment", true);
    PanelTools::SetText(*this, "Comment", XLocalization::Get(Str("GameOverComment", random().Range(1, 6), "Text")));
    PanelTools::PlaySFX("Interface/UnEquip");
    co_await Seconds(1.0f);
    PanelTools::Show(*this, "QuitButton", true);
    PanelTools::Show(*this, "RetryButton", true);
    // Selected only after it is shown; retry is the choice offered first.
    PanelTools::SelectObject(PanelTools::Child(*this, "RetryButton"));
    Log::Info("GameOverPanel", "GameOverPanelSequence ended");
    revealing_ = false;
}

}  // namespace rv
