#pragma once
// Blinks the element: shown for onTime, hidden for offTime, `count` times (0: without end), then
// shown again, or the whole object switched off when deactivateWhenDone is set.
#include "ui/XTweener.h"

namespace rv {

class XTweenBlink : public XTweener {
public:
    float onTime = 0.25f;
    float offTime = 0.25f;
    int count = 3;
    bool deactivateWhenDone = false;
    bool includeChildren = false;

    static void DescribeFields(FieldTable& f);
    void OnEnable() override;
    void Update() override;
    // Visible for t >= 0.5 (the blink has no in-between).
    void SetValue(float t) override;
    void ChangeValue() override { std::swap(onTime, offTime); }
    int blinksDone() const { return blinks_; }

private:
    float phaseTime_ = 0.0f;
    bool shown_ = true;
    int blinks_ = 0;
};

}  // namespace rv
