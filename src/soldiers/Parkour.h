#pragma once
// Crosses a navigation link with a leap or a vault.
#include "soldiers/CustomAIBehaviour.h"

namespace rv {

class Parkour : public CustomAIBehaviour {
public:
    void Initiate() override;
    void EachFrame() override;
    void OnEndBehaviour() override;

private:
    bool aimWasOn_ = false;
    bool moveStarted_ = false;
    bool ended_ = false;
};

}  // namespace rv
