#pragma once
// What the touch layout does with each play button for the vehicle the hero sits in (or on foot):
// show it, hide it, or leave it as it is.
#include <string>

namespace rv {

struct GamePanelButtons {
    enum class Change { Keep, Show, Hide };
    Change primaryFire = Change::Keep;
    Change secondaryFire = Change::Keep;
    Change crouch = Change::Keep;
    Change jump = Change::Keep;
    Change drift = Change::Keep;
    Change addSpeed = Change::Keep;

    // "" is on foot; any vehicle name outside the armed ones is a car.
    static GamePanelButtons ForVehicle(bool anInVehicle, const std::string& aVehicle);
};

}  // namespace rv
