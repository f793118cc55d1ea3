/*
 * Maps the hero's vehicle to button changes by exact, case-sensitive name; a button that a branch
 * does not mention stays at Keep.
 */
#include "ui/GamePanelButtons.h"

namespace rv {

GamePanelButtons GamePanelButtons::ForVehicle(bool anInVehicle, const std::string& aVehicle) {
    using C = Change;
    // Starts with Keep everywhere, so "Helicopter" leaves secondaryFire as the previous layout had
    // it.
    GamePanelButtons b;
    if (!anInVehicle) {
        b.jump = C::Show;
        b.primaryFire = b.secondaryFire = b.drift = b.addSpeed = b.crouch = C::Hide;
    } else if (aVehicle == "F22" || aVehicle == "Apache" || aVehicle == "Hind") {
        b.primaryFire = b.secondaryFire = b.crouch = b.jump = C::Show;
    } else if (aVehicle == "Helicopter") {
        b.primaryFire = b.crouch = b.jump = C::Show;
    } else if (aVehicle == "MammothTank") {
        b.primaryFire = b.secondaryFire = C::Show;
        b.crouch = b.jump = C::Hide;
    } else if (aVehicle == "Turret" || aVehicle == "Tank" || aVehicle == "MissileTurret") {
        b.primaryFire = C::Show;
        b.crouch = b.jump = C::Hide;
    } else {
        // Reached by any unlisted name, even an empty one while in a vehicle; the fire buttons
        // keep their state.
        b.addSpeed = b.drift = C::Show;
        b.crouch = b.jump = C::Hide;
    }
    return b;
}

}  // namespace rv
