#pragma once
// Walks to the last heard noise until the soldier engages.
#include "soldiers/CustomAIBehaviour.h"

namespace rv {

class InvestigateSound : public CustomAIBehaviour {
public:
    void AICycle() override;
};

}  // namespace rv
