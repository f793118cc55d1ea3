#pragma once
// A digest of a world's state for replays: every object's name, active flag and local placement,
// in hierarchy order, and where the seeded random source stands. Two runs of the same seed and
// input give the same digest frame by frame; the first frame they differ is where a run stopped
// being deterministic.
#include <cstdint>

namespace rv {

class World;

class WorldHash {
public:
    static uint64_t Of(World& world);
};

}  // namespace rv
