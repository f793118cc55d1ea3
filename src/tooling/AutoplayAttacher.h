#pragma once
// Present only in runs started with --autoplay: gives every loaded level (the object "Level") an
// Autoplayer, so the hero is played on each visit of the level, retries included, and ends the
// run a little after the mission has ended (the results are saved by then).
#include <cstdint>
#include <string>

#include "platform/scene/WorldSystem.h"

namespace rv {

class AutoplayAttacher : public WorldSystem {
public:
    static constexpr const char* kLevelObject = "Level";

    // Long enough for the end screen to finish its reveal (2 s, then about 7 s), so the last
    // frame of an autoplayed run shows the whole results or game-over screen.
    static constexpr double kLingerSeconds = 10.0;

    int32_t seed = 7;

    void OnSceneLoaded(World& world, const std::string& scene) override;
    void OnFrameEnd(World& world) override;
    // Adds the autoplayer to the level of `world` unless it has one; false without a level.
    static bool Attach(World& world, int32_t aSeed);

private:
    double endedAt_ = -1.0;
};

}  // namespace rv
