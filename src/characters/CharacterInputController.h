#pragma once
// Base of every character controller: the wishes (axes and buttons) a controller writes and its
// character reads. The controller never moves the character itself.
#include <cstdint>

#include "core/HitData.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace rv {

class CharacterInputController : public Component {
public:
    float verAxis = 0.0f;
    float horAxis = 0.0f;
    bool primaryFire = false;
    bool secondaryFire = false;
    bool powerOn = false;
    bool use = false;
    bool jump = false;
    bool dive = false;
    bool bulletTime = false;
    bool nextPrimary = false;
    bool previousPrimary = false;
    HitData hitData;
    bool targetInSight = true;
    bool verticallyInRange = false;
    int32_t selectedVehicle = 0;
    bool buildVehicle = false;

    void Initialize() { InitializeSpecific(); }
    virtual void InitializeSpecific() {}
    // The direction in which a shot from `aPosition` should leave (AI controllers); zero here.
    virtual Vector3 GetBulletDirection(const Vector3& aPosition);
    // Clears the wishes.
    virtual void Reset() {}
};

}  // namespace rv
