/*
 * Plays the closing screen as two timed sequences. OnEnable silences the audio, hides the children
 * and starts Reveal, which shows the parts in turn, starts CommentCycle and offers the back button
 * last. The two flags record which sequence is running, so that OnDisable stops just those.
 */
#include "ui/EndGamePanel.h"

#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "ui/PanelTools.h"
#include "ui/XLocalization.h"
#include "ui/XTweenAlpha.h"

namespace rv {

RV_COMPONENT_KIND(EndGamePanel);

void EndGamePanel::OnEnable() {
    PanelTools::StopAllAudio();
    PanelTools::HideChildren(*gameObject());
    // Zero because ShowComment advances first: NextComment(0) is 1.
    comment_ = 0;
    revealing_ = true;
    reveal_ = StartSequence(Reveal());
}

void EndGamePanel::OnDisable() {
    if (revealing_) StopSequence(reveal_);
    if (cycling_) StopSequence(cycle_);
    revealing_ = cycling_ = false;
}

Sequence EndGamePanel::Reveal() {
    Log::Info("EndGamePanel", "EndGameSequence started.");
    PanelTools::Show(*this, "Background", true);
    PanelTools::Fade("FadeInMenu");
    PanelTools::PlayMusic("EndGame", 1.0f, true);
    co_await Seconds(3.0f);
    PanelTools::Show(*this, "Header", true);
    co_await Seconds(3.0f);
    PanelTools::Show(*this, "Content", true);
    co_await Seconds(3.0f);
    cycling_ = true;
    // Nine seconds in. The cycle runs beside Reveal, so the button follows at 15 seconds, while
    // the first comment is still up.
    cycle_ = StartSequence(CommentCycle());
    co_await Seconds(6.0f);
    PanelTools::Show(*this, "EndGameBackButton", true);
    PanelTools::SelectObject(PanelTools::Child(*this, "EndGameBackButton"));
    revealing_ = false;
}

void EndGamePanel::ShowComment() {
    comment_ = NextComment(comment_);
    SceneObject* text = PanelTools::Child(*this, "Comment");
    // Without the text part the cycle goes on counting and shows nothing.
    if (!text) return;
    text->SetActive(true);
    PanelTools::SetText(*this, "Comment", XLocalization::Get(Str("EndGameComment", comment_, "Text")));
    if (auto* tween = text->GetComponent<XTweenAlpha>()) {
        // Off and on starts the fade-in from its beginning.
        tween->SetEnabled(false);
        tween->SetEnabled(true);
    }
}

Sequence EndGamePanel::CommentCycle() {
    for (;;) {
        ShowComment();
        co_await Seconds(kCommentSeconds);
    }
}

}  // namespace rv
