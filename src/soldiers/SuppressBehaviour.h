#pragma once
// A squad order: hold a point given at the moment of the order.
#include "soldiers/CustomAIBehaviour.h"

namespace rv {

class SuppressBehaviour : public CustomAIBehaviour {
public:
    void SetPoint(const Vector3& point) { targetVector = point; }
    void AICycle() override {}
};

}  // namespace rv
