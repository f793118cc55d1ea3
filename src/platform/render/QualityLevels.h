#pragma once
// The named quality levels the renderer offers, cheapest first: "Fastest", "Simple", "Fantastic",
// and the same three prefixed with "WebGL" for browser builds (which carry a smaller shadow map
// and fewer particles at each step).
#include <optional>
#include <string>
#include <vector>

#include "platform/render/RenderQuality.h"

namespace rv {

class QualityLevels {
public:
    QualityLevels() = delete;

    static const std::vector<std::string>& Names();
    // The record of a level; none for a name the renderer lacks (names are exact, case and all).
    static std::optional<RenderQuality> Find(const std::string& aName);
};

}  // namespace rv
