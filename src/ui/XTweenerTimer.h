#pragma once
// The clock of one UI tween, apart from what it animates: start delay, direction, repetition and
// the hitch cap. The tween component feeds it frame times and applies the values it produces.
#include "ui/XTweenerStyle.h"

namespace rv {

class XTweenerTimer {
public:
    static constexpr float kMaxStep = 0.2f;     // a frame hitch advances a tween by at most this
    static constexpr float kInsideEnd = 0.01f;  // where a swing back starts, below the duration

    int playStyle = static_cast<int>(XTweenerStyle::Once);  // an XTweenerStyle (kept as int for templates)
    float duration = 1.0f;
    float startDelay = 0.0f;
    bool ignoreTimescale = true;
    float tweenTimer = 0.0f;  // seconds; negative while the start delay runs
    int reverse = 0;          // 0 forward, 1 or -1 while swinging, -1 when playing backwards
    bool playing = true;

    struct Step {
        bool apply = false;     // a new position was reached: apply `t` (timer / duration)
        float t = 0.0f;
        bool finished = false;  // a Once tween reached its end: it stops and switches off
    };

    // One frame. `unscaledDelta` is the real frame time, `timeScale` the game's speed.
    Step Advance(float unscaledDelta, float timeScale);

    // Back to the start, forward, after the start delay.
    void Restart();
    // From t = 0 forward, without the delay.
    void PlayForward();
    // From just before the end, backwards.
    void PlayReverse();
    float direction() const { return reverse < 0 ? -1.0f : 1.0f; }
};

}  // namespace rv
