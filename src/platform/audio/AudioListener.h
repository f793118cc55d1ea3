#pragma once
// The ears of the world, at its object's position and facing its object's forward axis. With
// several enabled listeners the most recently enabled one hears.
#include "platform/scene/Component.h"

namespace rv {

class AudioListener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace rv
