#pragma once
// Puts the game service into the frame: the folder service on the run's cloud folder, pumped at
// the start of every frame so answers reach the game on the main thread. The cloud folder is the
// --cloud-dir flag, else the saved setting "CloudFolder", else <data dir>/cloud/.
#include <memory>
#include <string>

#include "platform/scene/WorldSystem.h"
#include "platform/services/GameService.h"

namespace rv {

class PreferenceStore;

class GameServiceSystem : public WorldSystem {
public:
    static constexpr const char* kCloudFolderKey = "CloudFolder";

    explicit GameServiceSystem(std::unique_ptr<GameServiceBackend> backend);

    // The folder the desktop service keeps its cloud in (see the class comment).
    static std::string CloudFolder(const std::string& flag, const PreferenceStore& prefs, const std::string& dataFolder);

    GameService& service() { return service_; }
    void OnFrameBegin(World& world) override;

private:
    GameService service_;
};

}  // namespace rv
