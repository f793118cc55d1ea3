/*
 * Switches to the start-up scene on waking when start-up has not run, and otherwise logs the
 * active scene, or "?" in a world without a SceneManager.
 */
#include "core/BootCheck.h"

#include "core/StartUpCode.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"

namespace rv {

RV_REGISTER_COMPONENT(BootCheck);

void BootCheck::Awake() {
    redirected_ = StartUpCode::SwitchToStartUpIfMissing(*this, "BootCheck");
    if (redirected_) return;
    SceneManager* scenes = world().GetSystem<SceneManager>();
    Log::Info("BootCheck", Str("Start-up done; scene ", scenes ? scenes->activeScene() : std::string("?"), " is running."));
}

}  // namespace rv
