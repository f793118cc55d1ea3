/*
 * Tells the world's AudioSystem when a listener is enabled or disabled, and does nothing in a
 * world that has none.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"

namespace rv {

RV_COMPONENT_KIND(AudioListener);

void AudioListener::OnEnable() {
    if (auto* system = world().GetSystem<AudioSystem>()) system->OnListenerEnabled(*this);
}

void AudioListener::OnDisable() {
    if (auto* system = world().GetSystem<AudioSystem>()) system->OnListenerDisabled(*this);
}

}  // namespace rv
