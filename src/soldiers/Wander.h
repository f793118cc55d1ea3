#pragma once
// Picks random points around the key transform (or the soldier) and walks between them.
#include "soldiers/CustomAIBehaviour.h"

namespace rv {

class Wander : public CustomAIBehaviour {
public:
    void AICycle() override;

private:
    bool havePoint_ = false;
};

}  // namespace rv
