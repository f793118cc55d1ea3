#pragma once
// A stumble under fire: the agent stops, the body reels, then the soldier goes on.
#include "soldiers/CustomAIBehaviour.h"

namespace rv {

class Stagger : public CustomAIBehaviour {
public:
    void Initiate() override;
    void EachFrame() override;
    void OnEndBehaviour() override;

private:
    void Restore(bool takeBodyPosition);
    bool started_ = false;
    bool restored_ = false;
    float left_ = 0.0f;
};

}  // namespace rv
