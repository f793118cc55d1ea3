#pragma once
// The HUD's notice of a pick-up taken, PickUp(name, value), on the screen that is up. The
// interface answers, through the game's wiring.
#include <cstdint>
#include <string>

namespace rv {

class PickUpNotices {
public:
    virtual ~PickUpNotices() = default;

    virtual void PickUpNotice(const std::string& aName, int32_t aValue) = 0;
};

}  // namespace rv
