#pragma once
// Follows the target's position once the remaining path is short; without a target it stays put.
#include "soldiers/CustomAIBehaviour.h"

namespace rv {

class Search : public CustomAIBehaviour {
public:
    void AICycle() override;
    void OnEndBehaviour() override { headingToTarget_ = false; }

private:
    bool headingToTarget_ = false;
};

}  // namespace rv
