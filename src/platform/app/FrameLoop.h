#pragma once
// Runs one frame of a world in the engine's fixed phase order (see FrameLoop.cpp).
namespace rv {

class World;

class FrameLoop {
public:
    // Fixed steps beyond this many in one frame are dropped, so a slow frame cannot snowball.
    static constexpr int kMaxFixedStepsPerFrame = 20;
    static void RunFrame(World& world, float realDeltaSeconds);
};

}  // namespace rv
