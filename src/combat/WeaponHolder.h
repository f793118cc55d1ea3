#pragma once
// What a weapon and a thrown explosive ask of whoever holds them: where an AI holder aims a shot
// that hit nothing, and how fast the holder runs, which carries over into a throw.
#include "platform/math/Vector3.h"

namespace rv {

class WeaponHolder {
public:
    virtual ~WeaponHolder() = default;

    // Zero when the holder has no wish of its own (the weapon then keeps its muzzle direction).
    virtual Vector3 WantedBulletDirection(const Vector3& anOrigin) = 0;
    virtual Vector3 CarriedVelocity() const = 0;
};

}  // namespace rv
