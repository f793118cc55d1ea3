#pragma once
// A squad order: walks a route's points in order once, then ends.
#include <vector>

#include "soldiers/CustomAIBehaviour.h"

namespace rv {

class FlankBehaviour : public CustomAIBehaviour {
public:
    void SetRoute(std::vector<Vector3> route) { route_ = std::move(route); }
    void Initiate() override;
    void AICycle() override;

private:
    std::vector<Vector3> route_;
    int next_ = 0;
    bool haveNode_ = false;
    float closeEnoughSqr_ = 25.0f;
};

}  // namespace rv
