#include "platform/input/PointerCursor.h"

#include <SDL.h>

#include "platform/app/EngineConfig.h"
#include "platform/render/Window.h"
#include "platform/scene/SystemRegistry.h"
#include "platform/scene/World.h"

namespace rv {

RV_SYSTEM_KIND(PointerCursor, SystemOrder::Input + 1, [](World& world, const EngineConfig& config) -> WorldSystem* {
    return world.AddSystem<PointerCursor>(config.window);
});

void PointerCursor::SetShown(bool shown) {
    shown_ = shown;
    if (!window_ || !window_->sdlWindow()) return;
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
    // Held inside the window while hidden, so looking around never drags the pointer off it.
    SDL_SetWindowGrab(window_->sdlWindow(), shown ? SDL_FALSE : SDL_TRUE);
}

}  // namespace rv
