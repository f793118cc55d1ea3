#pragma once
// The game's screen: its size in pixels and whether it fills the display. Switches the real
// window; without one (headless runs, tests) it keeps the mode asked for, so the game's rules
// read the same answers either way.
#include <string>

#include "platform/scene/WorldSystem.h"

namespace rv {

class Window;

class ScreenSystem : public WorldSystem {
public:
    ScreenSystem(Window* window, int width, int height, bool fullscreen);

    int width() const;
    int height() const;
    bool fullscreen() const;
    // False, with the reason logged, when the window refuses the mode; it keeps its last one.
    bool SetResolution(int width, int height, bool fullscreen);

private:
    Window* window_;
    int width_, height_;
    bool fullscreen_;
};

}  // namespace rv
