#pragma once
// The process-wide input manager: once per level frame it turns a release of P, Escape or the
// virtual button "Joystick Pause" into pausing or resuming the game.
#include <functional>

#include "platform/scene/Component.h"

namespace rv {

class InputManager : public Component {
public:
    // Called by the level's frame step while the level accepts user input.
    void Step();
    // True when P, Escape or "Joystick Pause" was released this frame.
    bool PauseKeyReleased() const;

    // The level and the advert service plug in here when they exist; the pause key never acts
    // on what is not there.
    std::function<void()> pauseGame;
    std::function<void()> unPauseGame;
    std::function<void()> showBanner;
    std::function<void()> hideBanner;
    // True while a screen over the pause screen (the settings) owns the back key, or closed with it
    // this frame: one release of Escape closes that screen and leaves the pause alone.
    std::function<bool()> backKeyTaken;
};

}  // namespace rv
