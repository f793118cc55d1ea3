#pragma once
// The mouse pointer of the window: shown and free, or locked for play. A locked pointer is hidden
// and reports relative motion (SDL's relative mouse mode), so looking around never stops at the
// window's edge. Without a window (headless runs, tests) it only keeps the state asked for.
#include "platform/scene/WorldSystem.h"

namespace rv {

class Window;

class PointerCursor : public WorldSystem {
public:
    explicit PointerCursor(Window* window = nullptr) : window_(window) {}

    void SetShown(bool shown);
    // The system's own arrow in place of any picture the pointer was given.
    void UseDefaultImage();
    int defaultImageRequests() const { return defaultImageRequests_; }
    bool shown() const { return shown_; }
    bool locked() const { return !shown_; }
    // Whether motion reaches the game as relative motion with no edge: true while locked, except
    // on a video driver without relative mode, where the pointer is only held inside the window.
    bool relativeMotion() const { return locked() && !relativeRefused_; }

private:
    Window* window_;
    bool shown_ = true;
    bool relativeRefused_ = false;
    int defaultImageRequests_ = 0;
};

}  // namespace rv
