#pragma once
// Runs frames of a world at a fixed step, as the headless host does.
#include "platform/app/FrameLoop.h"
#include "platform/scene/World.h"

namespace rv::test {

inline void RunFrames(World& world, int frames, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) FrameLoop::RunFrame(world, dt);
}

// Runs frames until `seconds` of real (simulated) time have passed.
inline void RunSeconds(World& world, double seconds, float dt = 1.0f / 60.0f) {
    double end = world.time().realtimeSinceStartup() + seconds - 1e-9;
    while (world.time().realtimeSinceStartup() < end) FrameLoop::RunFrame(world, dt);
}

}  // namespace rv::test
