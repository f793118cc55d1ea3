#pragma once
// Walks the soldier's patrol points in order, wrapping to the first.
#include "soldiers/CustomAIBehaviour.h"

namespace rv {

class Patrol : public CustomAIBehaviour {
public:
    void Initiate() override;
    void AICycle() override;
    int currentNode() const { return node_; }

private:
    int node_ = 0;
    float closeEnoughSqr_ = 25.0f;
    bool warned_ = false;
};

}  // namespace rv
