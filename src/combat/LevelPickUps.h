#pragma once
// The level's pick-ups, dropped where something was destroyed. The pick-up manager answers once
// the level's pick-ups are initialised.
#include <string>
#include <vector>

#include "platform/math/Vector3.h"

namespace rv {

class LevelPickUps {
public:
    virtual ~LevelPickUps() = default;

    virtual void DropPickUps(const std::vector<std::string>& aList, const Vector3& aPosition) = 0;
};

}  // namespace rv
