#pragma once
// Walks to the soldier's key transform.
#include "soldiers/CustomAIBehaviour.h"

namespace rv {

class MoveToTransform : public CustomAIBehaviour {
public:
    void AICycle() override;
};

}  // namespace rv
