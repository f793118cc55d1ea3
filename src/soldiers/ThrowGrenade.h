#pragma once
// The grenade throw: the soldier stops, the grenade appears in the hand, flies off and the soldier goes on.
#include "soldiers/CustomAIBehaviour.h"

namespace rv {

class ThrowGrenade : public CustomAIBehaviour {
public:
    void Initiate() override;
    void EachFrame() override;
    void OnEndBehaviour() override;
    bool holdingGrenade() const { return static_cast<bool>(grenade_); }

private:
    void Restore();
    Ref<SceneObject> grenade_;
    float releaseIn_ = 0.0f;
    float finishIn_ = 0.0f;
    bool released_ = false;
    bool restored_ = false;
};

}  // namespace rv
