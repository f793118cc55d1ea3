#pragma once
// Heads for the target (or the key transform) and stops once close with a clear line.
#include "soldiers/CustomAIBehaviour.h"

namespace rv {

class ChargeTarget : public CustomAIBehaviour {
public:
    void AICycle() override;
};

}  // namespace rv
