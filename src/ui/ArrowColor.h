#pragma once
// Blinks the image of its object: every half second between white and a see-through white.
#include "platform/scene/Component.h"

namespace rv {

class ArrowColor : public Component {
public:
    static constexpr float kInterval = 0.5f;
    static constexpr float kAlphaDrop = 0.588f;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Blink();
    bool faded_ = false;
};

}  // namespace rv
