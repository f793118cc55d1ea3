#pragma once
// Moves between random points in a ring around the target, waiting a while at each.
#include "soldiers/CustomAIBehaviour.h"

namespace rv {

class Skirmish : public CustomAIBehaviour {
public:
    float minSkirmishDistFromTarget = 7.0f;
    float maxSkirmishDistFromTarget = 20.0f;
    bool canCrossBehindTarget = true;
    float maxTimeToWaitAtEachSkirmishPoint = 3.0f;

    void Initiate() override;
    void AICycle() override;
    // A new point around the target from two uniform numbers and a distance fraction.
    Vector3 PointAround(const Vector3& targetPos, float u1, float u2, float u3) const;

private:
    bool havePoint_ = false;
    int counter_ = 0;
    float wait_ = 0.0f;
};

}  // namespace rv
