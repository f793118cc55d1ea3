#pragma once
// One running game: the content resources, the world with every registered facility installed,
// and the scene manager. Hosts own an Engine and drive its frames.
#include <memory>

#include "platform/app/EngineConfig.h"

namespace rv {

class Resources;
class SceneManager;
class World;

class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineConfig& config() const { return config_; }
    World& world() { return *world_; }
    Resources& resources() { return *resources_; }
    SceneManager& scenes() { return *scenes_; }
    // Runs one frame of `realDeltaSeconds` through the frame loop.
    void Frame(float realDeltaSeconds);

private:
    EngineConfig config_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<World> world_;
    SceneManager* scenes_ = nullptr;
};

}  // namespace rv
