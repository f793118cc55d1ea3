#pragma once
// The engine set-up of every comparison that plays mission 1: the whole game registered, mission 1
// with the autoplayer on seed 1, the given fresh data folder, and the content folder from
// RAVOZI_CONTENT when it is set. `window` is null for a headless run.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameAssembly.h"
#include "platform/app/EngineConfig.h"
#include "platform/core/Log.h"
#include "platform/render/Window.h"

namespace rv {

// A 1280x720 offscreen GL window on Mesa's software renderer (4 rasteriser threads unless
// LP_NUM_THREADS says otherwise), without sound and with the console log off; null, said on
// stderr under `program`'s name, when none opens.
inline std::unique_ptr<Window> OpenOffscreenWindow(const char* program) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LP_NUM_THREADS", "4", 0);
    Log::SetConsole(false);
    std::string error;
    std::unique_ptr<Window> window = Window::Open(program, 1280, 720, true, false, error);
    if (!window) std::fprintf(stderr, "%s: no offscreen GL window: %s\n", program, error.c_str());
    return window;
}

inline EngineConfig MissionOneConfig(Window* window, const std::filesystem::path& data) {
    GameAssembly::Register();
    EngineConfig config;
    config.offscreen = window != nullptr;
    config.headless = window == nullptr;
    config.window = window;
    config.gameFlags["mission"] = "1";
    config.autoplay = true;
    config.seed = 1;
    config.dataDir = data.string();
    if (const char* content = std::getenv("RAVOZI_CONTENT")) config.contentDir = content;
    return config;
}

}  // namespace rv
