#pragma once
// The attack helicopter: flies as a helicopter, with a chin gun that follows the aim and four
// rocket pods.
#include "vehicles/ApacheData.h"
#include "vehicles/Helicopter.h"

namespace rv {

class Apache : public Helicopter {
public:
    ApacheData apacheData;

    HelicopterData& flight() override { return apacheData; }
    void Aim(const Vector3& aPoint) override;
    void InitializeSpecific() override;

protected:
    void SetUpParts() override;
};

}  // namespace rv
