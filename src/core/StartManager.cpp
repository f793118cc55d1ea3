/*
 * Looks for the boot object by name and asks for the StartUp scene when it is missing; a true
 * result means the object is missing, not that a load has begun.
 */
#include "core/StartManager.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"

namespace rv {

bool StartManager::SwitchToStartUpIfMissing(Component& component, const char* className) {
    if (component.world().Find(kBootObjectName)) return false;
    Log::Warning(className, "Switching to StartUp scene!");
    if (SceneManager* scenes = component.world().GetSystem<SceneManager>())
        scenes->LoadScene("StartUp");
    else
        Log::Error(className, "There is no scene manager to load StartUp.");
    return true;
}

}  // namespace rv
