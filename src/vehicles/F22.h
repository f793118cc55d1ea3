#pragma once
// The jet: raised off the ground at set-up with its lift-off point ahead and up, missiles under
// its wings and bombs in its belly; two jet trails whose exhaust burns while it flies.
#include "vehicles/F22Data.h"
#include "vehicles/Vehicle.h"

namespace rv {

class F22 : public Vehicle {
public:
    static constexpr float kRaise = 10.0f;
    static constexpr float kLiftOffAhead = 300.0f;

    F22Data f22Data;

    void ActivateRearThrust() { SetRearThrust(true); }
    void DeactivateRearThrust() { SetRearThrust(false); }
    bool rearThrust() const { return rearThrust_; }

    void InitializeSpecific() override;

private:
    void SetRearThrust(bool anOn);
    bool rearThrust_ = false;
};

}  // namespace rv
