/*
 * Switches the window's pointer between free and locked, preferring relative mode and falling back
 * to a hidden pointer grabbed by the window. The requested state is stored before the window is
 * checked, so it can be queried in headless runs too.
 */
#include "platform/input/PointerCursor.h"

#include <SDL.h>

#include "platform/app/EngineConfig.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/render/Window.h"
#include "platform/scene/SystemRegistry.h"
#include "platform/scene/World.h"

namespace rv {

RV_SYSTEM_KIND(PointerCursor, SystemOrder::Input + 1, [](World& world, const EngineConfig& config) -> WorldSystem* {
    return world.AddSystem<PointerCursor>(config.window);
});

void PointerCursor::UseDefaultImage() {
    // Counted even when there is no window to change.
    ++defaultImageRequests_;
    if (!window_ || !window_->sdlWindow()) return;
    if (SDL_Cursor* arrow = SDL_GetDefaultCursor()) SDL_SetCursor(arrow);
}

void PointerCursor::SetShown(bool shown) {
    shown_ = shown;
    if (!window_ || !window_->sdlWindow()) return;
    if (shown) {
        // Undoes both ways of locking, whichever one was in use.
        SDL_SetRelativeMouseMode(SDL_FALSE);
        SDL_SetWindowGrab(window_->sdlWindow(), SDL_FALSE);
        SDL_ShowCursor(SDL_ENABLE);
        return;
    }
    // A pointer merely held inside the window stops at its edge and so does the turn; relative
    // mode keeps reporting motion however far the mouse travels.
    if (SDL_SetRelativeMouseMode(SDL_TRUE) == 0) {
        relativeRefused_ = false;
        return;
    }
    // Warns on the first refusal only; a later success clears the flag, and relativeMotion()
    // follows it.
    if (!relativeRefused_)
        Log::Warning("PointerCursor", Str("this video driver has no relative mouse mode (", SDL_GetError(),
                                          "); the pointer is held inside the window instead"));
    relativeRefused_ = true;
    SDL_ShowCursor(SDL_DISABLE);
    SDL_SetWindowGrab(window_->sdlWindow(), SDL_TRUE);
}

}  // namespace rv
