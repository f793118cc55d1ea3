#pragma once
// Base of the screen effects a camera object can carry. Each enabled one adds its part to the
// camera's post-processing; switching one off (quality levels do) removes it from the view.
#include "platform/render/PostProcessSettings.h"
#include "platform/scene/Component.h"

namespace rv {

class ScreenEffect : public Component {
public:
    virtual void Contribute(PostProcessSettings& settings) const = 0;
};

}  // namespace rv
