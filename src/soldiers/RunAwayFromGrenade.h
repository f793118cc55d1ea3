#pragma once
// Runs from a grenade that landed nearby until it is gone or far enough behind.
#include "soldiers/CustomAIBehaviour.h"

namespace rv {

class RunAwayFromGrenade : public CustomAIBehaviour {
public:
    static constexpr float kGiveUpTime = 3.0f;
    void Initiate() override;
    void AICycle() override;
    void EachFrame() override;
    float giveUpTime() const { return giveUp_; }

private:
    float giveUp_ = kGiveUpTime;
};

}  // namespace rv
