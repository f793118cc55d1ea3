#pragma once
// Sits in scenes that need start-up to have run: opened without the boot object, it switches to
// "StartUp" first (which then comes back here with everything set up).
#include "platform/scene/Component.h"

namespace rv {

class BootCheck : public Component {
public:
    void Awake() override;
    bool redirected() const { return redirected_; }

private:
    bool redirected_ = false;
};

}  // namespace rv
