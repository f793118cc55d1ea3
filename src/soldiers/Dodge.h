#pragma once
// A short side-step out of the target's line of fire.
#include "soldiers/CustomAIBehaviour.h"

namespace rv {

class Dodge : public CustomAIBehaviour {
public:
    void Initiate() override;
    void AICycle() override;
    void EachFrame() override;
    void OnEndBehaviour() override;
    // Longest a dodge may take before it counts as over (blocked or never arrived).
    float maxDodgeTime() const;

private:
    void Finish();
    float origStoppingDistance_ = 0.0f;
    float origAcceleration_ = 8.0f;
    bool started_ = false;
    bool restored_ = false;
    float elapsed_ = 0.0f;
};

}  // namespace rv
