#pragma once
// Sits on a dead character's object in place of the removed character and answers the animation
// events still coming from its death animation, so they are logged instead of lost.
#include "platform/scene/Component.h"

namespace rv {

class CharacterAnimationEventCatcher : public Component {
public:
    bool OnMessage(std::string_view message, const std::any& argument) override;
};

}  // namespace rv
