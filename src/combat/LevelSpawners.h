#pragma once
// The level's spawners, started where something was destroyed. The spawner manager answers once
// the level's spawners are initialised.
#include <string>
#include <vector>

#include "platform/math/Vector3.h"

namespace rv {

class LevelSpawners {
public:
    virtual ~LevelSpawners() = default;

    // Starts the named spawner entries at a point.
    virtual void StartSpawners(const std::vector<std::string>& aList, const Vector3& aPosition) = 0;
};

}  // namespace rv
