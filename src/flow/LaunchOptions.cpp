#include "flow/LaunchOptions.h"

#include "platform/app/EngineConfig.h"
#include "platform/scene/SystemRegistry.h"
#include "platform/scene/World.h"

namespace rv {

RV_SYSTEM_KIND(LaunchOptions, SystemOrder::Services, [](World& world, const EngineConfig& config) -> WorldSystem* {
    auto* options = world.AddSystem<LaunchOptions>();
    options->mission = config.mission;
    options->autoplay = config.autoplay;
    options->scene = config.scene;
    return options;
});

LaunchOptions LaunchOptions::Of(const World& world) {
    if (const auto* options = world.GetSystem<LaunchOptions>()) return *options;
    return {};
}

}  // namespace rv
