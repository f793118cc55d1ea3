/*
 * Without config.autoplay the factory returns null and no attacher is added. Otherwise each scene
 * load tries to put an Autoplayer on the level, and each frame end checks the run report: the
 * first outcome starts a countdown that ends in a quit request.
 */
#include "tooling/AutoplayAttacher.h"

#include "tooling/Autoplayer.h"
#include "platform/app/EngineConfig.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SystemRegistry.h"
#include "platform/scene/World.h"

namespace rv {

RV_SYSTEM_KIND(AutoplayAttacher, SystemOrder::Services, [](World& world, const EngineConfig& config) -> WorldSystem* {
    if (!config.autoplay) return nullptr;
    auto* attacher = world.AddSystem<AutoplayAttacher>();
    // The run's seed: the same command line plays the same game.
    attacher->seed = static_cast<int32_t>(config.seed & 0x7fffffff);
    return attacher;
});

void AutoplayAttacher::OnSceneLoaded(World& world, const std::string& scene) {
    // The boot and loading scenes have no level: nothing to play there.
    if (!Attach(world, seed)) Log::Info("AutoplayAttacher", Str("scene ", scene, " has no \"", kLevelObject, "\"; waiting for a level"));
}

void AutoplayAttacher::OnFrameEnd(World& world) {
    RunReport& report = world.runReport();
    if (report.outcome == "none" || report.outcome.empty()) return;
    double now = world.time().realtimeSinceStartup();
    // Negative means no outcome seen yet, so the start time and log line are set once.
    if (endedAt_ < 0.0) {
        endedAt_ = now;
        Log::Info("AutoplayAttacher", Str("mission ", report.Get("mission"), " ", report.outcome, "; ending the run in ", kLingerSeconds, " s"));
    }
    // An outcome first seen at 50 s requests the quit from 60 s on.
    if (now - endedAt_ >= kLingerSeconds) report.quitRequested = true;
}

bool AutoplayAttacher::Attach(World& world, int32_t aSeed) {
    SceneObject* level = world.Find(kLevelObject);
    if (!level) return false;
    // An Autoplayer already there keeps its own seed, and the call still returns true.
    if (!level->GetComponent<Autoplayer>()) level->AddComponent<Autoplayer>()->seed = aSeed;
    return true;
}

}  // namespace rv
