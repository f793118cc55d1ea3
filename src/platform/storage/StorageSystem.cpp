#include "platform/storage/StorageSystem.h"

#include <filesystem>

#include "platform/app/EngineConfig.h"
#include "platform/core/Log.h"
#include "platform/scene/SystemRegistry.h"
#include "platform/scene/World.h"
#include "platform/storage/UserDataFolder.h"

namespace rv {

StorageSystem::StorageSystem(const std::string& dataDir) : folder_(UserDataFolder::Ensure(dataDir)) {
    std::string file = (std::filesystem::path(folder_) / kFileName).string();
    store_ = std::make_unique<PreferenceStore>(file);
    Log::Info("StorageSystem", Str("Preferences in ", file));
}

StorageSystem::~StorageSystem() {
    if (store_) store_->Save();
}

RV_SYSTEM_KIND(StorageSystem, SystemOrder::Storage, [](World& world, const EngineConfig& config) -> WorldSystem* {
    return world.AddSystem<StorageSystem>(config.dataDir);
});

}  // namespace rv
