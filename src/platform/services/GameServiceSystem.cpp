/*
 * Chooses the cloud folder, builds the folder backend on it when the world has storage, and pumps
 * the service with real time, which keeps running independently of scaled game time.
 */
#include "platform/services/GameServiceSystem.h"

#include <filesystem>

#include "platform/app/EngineConfig.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/scene/SystemRegistry.h"
#include "platform/scene/World.h"
#include "platform/services/FolderGameServiceBackend.h"
#include "platform/storage/StorageSystem.h"

namespace rv {

GameServiceSystem::GameServiceSystem(std::unique_ptr<GameServiceBackend> backend) : service_(std::move(backend)) {}

// The first non-empty choice wins. With no flag and no saved setting, a data folder "/data/game"
// gives "/data/game/cloud".
std::string GameServiceSystem::CloudFolder(const std::string& flag, const PreferenceStore& prefs,
                                           const std::string& dataFolder) {
    if (!flag.empty()) return flag;
    std::string saved = prefs.GetString(kCloudFolderKey, "");
    if (!saved.empty()) return saved;
    return (std::filesystem::path(dataFolder) / "cloud").string();
}

void GameServiceSystem::OnFrameBegin(World& world) { service_.Pump(world.time().realtimeSinceStartup()); }

RV_SYSTEM_KIND(GameServiceSystem, SystemOrder::Services, [](World& world, const EngineConfig& config) -> WorldSystem* {
    StorageSystem* storage = world.GetSystem<StorageSystem>();
    // Without storage there are no preferences to hold the player id and no data folder, so no
    // game service is added.
    if (!storage) return nullptr;
    std::string folder = GameServiceSystem::CloudFolder(config.cloudDir, storage->preferences(), storage->folder());
    Log::Info("GameServiceSystem", Str("The game service keeps its cloud in ", folder));
    // The backend keeps a reference to these preferences, so the storage system must outlive it.
    return world.AddSystem<GameServiceSystem>(std::make_unique<FolderGameServiceBackend>(folder, storage->preferences()));
});

}  // namespace rv
