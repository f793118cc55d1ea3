#pragma once
// What the command line asked of the game itself: a mission to boot straight into and whether the
// autoplayer drives the hero. The boot and the level read it; the engine never looks at it.
#include <cstdint>
#include <string>

#include "platform/scene/WorldSystem.h"

namespace rv {

class World;

class LaunchOptions : public WorldSystem {
public:
    int32_t mission = 0;   // 0: the normal boot (menu or the saved place)
    bool autoplay = false;
    std::string scene;     // the scene named on the command line ("" for the normal boot)

    // The options of `world`, or the defaults when the world was assembled without them.
    static LaunchOptions Of(const World& world);
};

}  // namespace rv
