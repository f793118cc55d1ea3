#include "ui/XTweener.h"

#include <cmath>

#include "platform/time/Time.h"

namespace rv {

void XTweener::DescribeFields(FieldTable& f) {
    f.Add<XTweener, bool>("tweenerVisible", &XTweener::tweenerVisible)
        .Add<XTweener, int>("playStyle", &XTweener::playStyle)
        .Add<XTweener, float>("duration", &XTweener::duration)
        .Add<XTweener, float>("startDelay", &XTweener::startDelay)
        .Add<XTweener, bool>("ignoreTimescale", &XTweener::ignoreTimescale)
        .Add<XTweener, bool>("playing", &XTweener::playing)
        .Add<XTweener, bool>("resetAndPlayOnEnable", &XTweener::resetAndPlayOnEnable);
}

void XTweener::Awake() {
    // A negative delay is a typing slip for a positive one; fix it before the first enable uses it.
    startDelay = std::fabs(startDelay);
    ObjectType();
}

void XTweener::OnEnable() {
    if (!resetAndPlayOnEnable) return;
    SetStartValue();
    SetValue(0.0f);
    Restart();
}

void XTweener::Start() { startDelay = std::fabs(startDelay); }

void XTweener::Update() {
    XTweenerTimer::Step step = Advance(time().unscaledDeltaTime(), time().timeScale());
    if (step.apply) SetValue(animationCurve.Evaluate(step.t));
    if (step.finished) SetEnabled(false);
}

// Switching on comes first: enabling may restart the tween, and the call's own state must win.
void XTweener::Play() {
    SetEnabled(true);
    playing = true;
}

void XTweener::PlayForward() {
    SetEnabled(true);
    XTweenerTimer::PlayForward();
    SetValue(animationCurve.Evaluate(0.0f));
}

void XTweener::ResetToBegin() { PlayForward(); }

void XTweener::PlayReverse() {
    SetEnabled(true);
    XTweenerTimer::PlayReverse();
}

void XTweener::Stop() { playing = false; }

void XTweener::PlayBack() {
    int turned = direction() > 0 ? -1 : 1;
    Play();
    reverse = turned;
}

}  // namespace rv
