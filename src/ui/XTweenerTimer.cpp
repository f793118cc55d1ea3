/*
 * Turns frame times into a normalised position for a tween. Advance moves one signed timer: below
 * zero it counts off the delay, from zero up to the duration it is the position, and outside that
 * the play style decides what follows. The start calls only set timer, direction and playing flag;
 * values come from the next Advance.
 */
#include "ui/XTweenerTimer.h"

#include <algorithm>

namespace rv {

XTweenerTimer::Step XTweenerTimer::Advance(float unscaledDelta, float timeScale) {
    Step out;
    if (!playing) return out;
    // A tween that follows the game's time holds still while the game runs slower than normal.
    if (!ignoreTimescale && timeScale < 1.0f) return out;
    float step = std::clamp(unscaledDelta, 0.0f, kMaxStep);
    // Time left over when the delay ends is dropped: from -0.05 a step of 0.2 stops at 0, and the
    // first value comes on the next call.
    if (tweenTimer < 0.0f) {
        tweenTimer = std::min(0.0f, tweenTimer + step);
        return out;
    }
    out.apply = true;
    if (duration <= 0.0f) {
        out.t = reverse < 0 ? 0.0f : 1.0f;
        if (playStyle == static_cast<int>(XTweenerStyle::Once)) {
            playing = false;
            out.finished = true;
        }
        return out;
    }
    tweenTimer += step * direction();
    if (tweenTimer >= 0.0f && tweenTimer < duration) {
        out.t = tweenTimer / duration;
        return out;
    }
    switch (static_cast<XTweenerStyle>(playStyle)) {
        case XTweenerStyle::Once:
            // The end in the direction of play: a tween playing backwards ends at its start value.
            tweenTimer = reverse < 0 ? 0.0f : duration;
            playing = false;
            out.finished = true;
            break;
        case XTweenerStyle::Loop:
            tweenTimer = 0.0f;
            reverse = 0;
            break;
        case XTweenerStyle::PingPong:
            if (reverse == 0) reverse = 1;
            reverse = -reverse;
            // A duration of 1 swings back from 0.99; the lower bound keeps very short durations
            // from going negative, which would read as a delay.
            tweenTimer = reverse < 0 ? std::max(0.0f, duration - kInsideEnd) : 0.0f;
            break;
    }
    out.t = tweenTimer / duration;
    return out;
}

void XTweenerTimer::Restart() {
    reverse = 0;
    playing = true;
    tweenTimer = -startDelay;
}

void XTweenerTimer::PlayForward() {
    reverse = 0;
    playing = true;
    tweenTimer = 0.0f;
}

void XTweenerTimer::PlayReverse() {
    reverse = -1;
    playing = true;
    tweenTimer = std::max(0.0f, duration - kInsideEnd);
}

}  // namespace rv
