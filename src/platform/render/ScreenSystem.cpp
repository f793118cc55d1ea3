/*
 * Answers size and fullscreen queries from the window when there is one and from stored values
 * otherwise. A mode change is checked first, then offered to the window, and stored only when
 * neither step refused it, so a failed call leaves the stored mode as it was.
 */
#include "platform/render/ScreenSystem.h"

#include "platform/app/EngineConfig.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/render/Window.h"
#include "platform/scene/SystemRegistry.h"
#include "platform/scene/World.h"

namespace rv {

RV_SYSTEM_KIND(ScreenSystem, SystemOrder::Render - 1, [](World& world, const EngineConfig& config) -> WorldSystem* {
    return world.AddSystem<ScreenSystem>(config.window, config.width, config.height, config.fullscreen);
});

ScreenSystem::ScreenSystem(Window* window, int width, int height, bool fullscreen)
    : window_(window), width_(width), height_(height), fullscreen_(fullscreen) {}

// The window is asked on each call, so its answer counts even where it differs from the mode last
// requested.
int ScreenSystem::width() const { return window_ ? window_->width() : width_; }
int ScreenSystem::height() const { return window_ ? window_->height() : height_; }
bool ScreenSystem::fullscreen() const { return window_ ? window_->fullscreen() : fullscreen_; }

bool ScreenSystem::SetResolution(int width, int height, bool fullscreen) {
    // Checked before the window is asked, so 0 x 720 is refused with or without one.
    if (width <= 0 || height <= 0) {
        Log::Error("ScreenSystem", Str("a screen of ", width, " x ", height, " is refused"));
        return false;
    }
    if (window_) {
        std::string error;
        if (!window_->SetMode(width, height, fullscreen, error)) {
            Log::Error("ScreenSystem", Str("the window stays as it is: ", error));
            return false;
        }
    }
    width_ = width;
    height_ = height;
    fullscreen_ = fullscreen;
    return true;
}

}  // namespace rv
