/*
 * Copies the mission flag, the autoplay setting and the scene name from the engine configuration
 * into a world system, which Of hands out by value.
 */
#include "flow/LaunchOptions.h"

#include <cstdlib>

#include "platform/app/EngineConfig.h"
#include "platform/scene/SystemRegistry.h"
#include "platform/scene/World.h"

namespace rv {

RV_SYSTEM_KIND(LaunchOptions, SystemOrder::Services, [](World& world, const EngineConfig& config) -> WorldSystem* {
    auto* options = world.AddSystem<LaunchOptions>();
    // Text that does not begin with a number parses to 0, the normal boot, and trailing characters
    // are dropped: "12abc" gives 12.
    if (auto flag = config.gameFlags.find("mission"); flag != config.gameFlags.end())
        options->mission = static_cast<int32_t>(std::strtol(flag->second.c_str(), nullptr, 10));
    // The summary line names the mission even when the run ends on the menu ("mission=0").
    world.runReport().Set("mission", std::to_string(options->mission));
    options->autoplay = config.autoplay;
    options->scene = config.scene;
    return options;
});

LaunchOptions LaunchOptions::Of(const World& world) {
    if (const auto* options = world.GetSystem<LaunchOptions>()) return *options;
    return {};
}

}  // namespace rv
