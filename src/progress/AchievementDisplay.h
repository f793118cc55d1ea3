#pragma once
// The award pop-up of a medal just obtained, shown by the interface controller above; set by the
// game's wiring.
#include <cstdint>

namespace rv {

class AchievementDisplay {
public:
    virtual ~AchievementDisplay() = default;

    virtual void DisplayAchievement(int32_t aMedal) = 0;
};

}  // namespace rv
