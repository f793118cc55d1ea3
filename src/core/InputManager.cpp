/*
 * Turns a pause key release into a call of the pause or resume hook, chosen by Data::pause,
 * followed by the matching banner hook. Step does not write Data::pause itself.
 */
#include "core/InputManager.h"

#include "core/Data.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"

namespace rv {

RV_COMPONENT_KIND(InputManager);

bool InputManager::PauseKeyReleased() const {
    InputSystem* input = world().GetSystem<InputSystem>();
    if (!input) return false;
    return input->raw().GetKeyUp(KeyCode::P) || input->raw().GetKeyUp(KeyCode::Escape) ||
           input->input().GetButtonUp("Joystick Pause");
}

void InputManager::Step() {
    if (!Data::pausingAllowed || !PauseKeyReleased()) return;
    // Asked only after a release was seen; a true answer uses up that release, whichever key it
    // was.
    if (backKeyTaken && backKeyTaken()) return;
    if (Data::pause) {
        // Without the level's hook the step ends here, so the banner is not touched either.
        if (!unPauseGame) {
            Log::Warning("InputManager", "Pause key released but no level is there to resume.");
            return;
        }
        unPauseGame();
        if (hideBanner) hideBanner();
    } else {
        if (!pauseGame) {
            Log::Warning("InputManager", "Pause key released but no level is there to pause.");
            return;
        }
        pauseGame();
        if (showBanner) showBanner();
    }
}

}  // namespace rv
