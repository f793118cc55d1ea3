#pragma once
// One off-mesh link as the mesh builder sees it: two world points joined by a move the game
// performs itself (a leap, a vault). `id` lets an agent on the link find the scene object again.
#include <cstdint>

#include "platform/math/Vector3.h"

namespace rv {

struct NavLinkDesc {
    Vector3 start;
    Vector3 end;
    float radius = 0.5f;  // how far from each end point the mesh may be to attach the link
    bool bidirectional = true;
    uint32_t id = 0;
};

}  // namespace rv
