#pragma once
// The engine set-up of every comparison that plays mission 1: the whole game registered, mission 1
// with the autoplayer on seed 1, the given fresh data folder, and the content folder from
// RAVOZI_CONTENT when it is set. `window` is null for a headless run.
#include <cstdlib>
#include <filesystem>

#include "app/GameAssembly.h"
#include "platform/app/EngineConfig.h"

namespace rv {

inline EngineConfig MissionOneConfig(Window* window, const std::filesystem::path& data) {
    GameAssembly::Register();
    EngineConfig config;
    config.offscreen = window != nullptr;
    config.headless = window == nullptr;
    config.window = window;
    config.mission = 1;
    config.autoplay = true;
    config.seed = 1;
    config.dataDir = data.string();
    if (const char* content = std::getenv("RAVOZI_CONTENT")) config.contentDir = content;
    return config;
}

}  // namespace rv
