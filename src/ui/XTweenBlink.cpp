/*
 * Switches graphics on and off on a two-phase clock of its own, using neither the base's curve nor
 * its Advance step. Update collects frame time in phaseTime_ and, when the current phase is used
 * up, flips it through SetValue, which also sets shown_ and so picks the next phase's length.
 */
#include "ui/XTweenBlink.h"

#include <algorithm>

#include "platform/scene/ComponentRegistry.h"
#include "platform/time/Time.h"
#include "platform/ui/UIGraphic.h"

namespace rv {

void XTweenBlink::DescribeFields(FieldTable& f) {
    XTweener::DescribeFields(f);
    f.Add<XTweenBlink, float>("onTime", &XTweenBlink::onTime)
        .Add<XTweenBlink, float>("offTime", &XTweenBlink::offTime)
        .Add<XTweenBlink, int>("count", &XTweenBlink::count)
        .Add<XTweenBlink, bool>("deactivateWhenDone", &XTweenBlink::deactivateWhenDone)
        .Add<XTweenBlink, bool>("includeChildren", &XTweenBlink::includeChildren);
}

void XTweenBlink::OnEnable() {
    if (!resetAndPlayOnEnable) return;
    phaseTime_ = 0.0f;
    blinks_ = 0;
    shown_ = true;
    SetValue(1.0f);
    Restart();
}

void XTweenBlink::SetValue(float t) {
    shown_ = t >= 0.5f;
    for (UIGraphic* g : FindTargets<UIGraphic>(includeChildren)) g->SetEnabled(shown_);
}

void XTweenBlink::Update() {
    if (!playing) return;
    if (!ignoreTimescale && time().timeScale() < 1.0f) return;
    float step = std::clamp(time().unscaledDeltaTime(), 0.0f, kMaxStep);
    if (tweenTimer < 0.0f) {
        // The delay stops at exactly 0 and drops any excess, so the first on phase starts counting
        // on the next frame.
        tweenTimer = std::min(0.0f, tweenTimer + step);
        return;
    }
    phaseTime_ += step;
    float phaseLength = shown_ ? onTime : offTime;
    if (phaseTime_ < phaseLength) return;
    // The excess carries over so the rhythm does not drift: with onTime 0.25 and steps of 0.1, the
    // third reaches 0.3 and leaves 0.05 for the off phase.
    phaseTime_ -= phaseLength;
    if (!shown_) ++blinks_;  // one blink is an on phase and an off phase
    if (count > 0 && blinks_ >= count) {
        SetValue(1.0f);
        playing = false;
        if (deactivateWhenDone) gameObject()->SetActive(false);
        else SetEnabled(false);
        return;
    }
    SetValue(shown_ ? 0.0f : 1.0f);
}

RV_COMPONENT_KIND(XTweenBlink);

}  // namespace rv
