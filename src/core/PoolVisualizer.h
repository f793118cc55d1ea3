#pragma once
// Inspection aid on the pool root: lists every pool created, for a debugger or a log dump. It has
// no effect on play.
#include <memory>
#include <vector>

#include "platform/scene/Component.h"

namespace rv {

class PoolData;

class PoolVisualizer : public Component {
public:
    std::vector<std::shared_ptr<PoolData>> allPoolData;
};

}  // namespace rv
