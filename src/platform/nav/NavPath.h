#pragma once
// Result of a path query: the corner points from start to end and whether the path reaches the
// asked-for end (Complete), stops at the nearest reachable point (Partial) or does not exist.
#include <vector>

#include "platform/math/Vector3.h"

namespace rv {

enum class NavPathStatus { Invalid, Partial, Complete };

struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    std::vector<Vector3> corners;
    // Flags per corner: true where the corner starts an off-mesh link.
    std::vector<bool> linkStarts;

    float Length() const {
        float sum = 0.0f;
        for (size_t i = 1; i < corners.size(); ++i) sum += Vector3::Distance(corners[i - 1], corners[i]);
        return sum;
    }
};

}  // namespace rv
