/*
 * Builds one game's world and steps it. The constructor makes the resources first, then the world,
 * then installs the registered system types into it, slotting the SceneManager in by order; Frame
 * hands the finished world to the FrameLoop. The world borrows the resources by pointer, so it has
 * to be torn down before them.
 */
#include "platform/app/Engine.h"

#include "platform/app/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SystemRegistry.h"
#include "platform/scene/World.h"

namespace rv {

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
    resources_ = std::make_unique<Resources>(Resources::DefaultRoots(config_.contentDir));
    // Set before the install loop, because each install call is given config_ and may read this
    // pointer.
    config_.resources = resources_.get();
    std::string roots;
    for (const std::string& root : resources_->roots()) roots += (roots.empty() ? "" : ", ") + root;
    Log::Info("Engine", Str("content from ", roots));
    world_ = std::make_unique<World>(config_.seed);
    world_->SetResources(resources_.get());
    world_->time().SetFixedDeltaTime(0.02f);
    bool scenesAdded = false;
    // Relies on All() listing the types by rising order: the first one past Scenes triggers adding
    // the scene manager.
    for (const SystemType* type : SystemRegistry::Global().All()) {
        // The scene manager takes its place among the facilities by order.
        if (!scenesAdded && type->order > SystemOrder::Scenes) {
            scenes_ = world_->AddSystem<SceneManager>(*world_, *resources_);
            scenesAdded = true;
        }
        if (type->install(*world_, config_)) Log::Debug("Engine", Str("installed ", type->name));
    }
    // With no type ordered after Scenes, the loop has not added it, so it goes in last.
    if (!scenesAdded) scenes_ = world_->AddSystem<SceneManager>(*world_, *resources_);
}

Engine::~Engine() {
    // Objects go before the facilities they use.
    world_.reset();
}

void Engine::Frame(float realDeltaSeconds) { FrameLoop::RunFrame(*world_, realDeltaSeconds); }

}  // namespace rv
