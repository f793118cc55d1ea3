/*
 * Answers three animation messages by logging them, without touching an animator or playing a
 * sound.
 */
#include "characters/CharacterAnimationEventCatcher.h"

#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/scene/ComponentRegistry.h"

namespace rv {

RV_COMPONENT_KIND(CharacterAnimationEventCatcher);

bool CharacterAnimationEventCatcher::OnMessage(std::string_view message, const std::any& argument) {
    const auto* event = std::any_cast<AnimationEvent>(&argument);
    // A missing text becomes an empty one, so a known message is still answered, whereas
    // Character::OnMessage refuses it.
    const std::string* text = event ? &event->stringParameter : std::any_cast<std::string>(&argument);
    std::string arg = text ? *text : std::string();
    const char* what = nullptr;
    if (message == "SetAnimation") what = "SET: ";
    else if (message == "ResetAnimation") what = "RESET: ";
    else if (message == "PlaySFX") what = "play a SFX: ";
    else return false;
    Log::Debug("CharacterAnimationEventCatcher", Str("We're dead, but still let's try to ", what, arg));
    return true;
}

}  // namespace rv
