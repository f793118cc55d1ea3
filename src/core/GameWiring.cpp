#include "core/GameWiring.h"

#include "characters/CharacterLinks.h"
#include "core/CursorManager.h"
#include "core/InterfaceScript.h"
#include "core/Scripts.h"
#include "missions/MissionLinks.h"
#include "platform/core/Log.h"

namespace rv {

namespace {
InterfaceScript* Interface() { return dynamic_cast<InterfaceScript*>(Scripts::interfaceScript.get()); }
}  // namespace

void GameWiring::Connect() {
    // --- the interface flow ----------------------------------------------------------------------
    CharacterLinks::fadeWhiteFlash = [](bool aBattleHud) {
        // The battle screen has its own flash; it arrives with battle mode.
        if (aBattleHud) return;
        if (InterfaceScript* ui = Interface()) ui->Fade("FadeWhiteFlash");
    };
    MissionLinks::resultsFlow = [] {
        if (InterfaceScript* ui = Interface()) ui->Results();
        else Log::Warning("GameWiring", "No interface to show the results on");
    };
    MissionLinks::gameOverFlow = [] {
        if (InterfaceScript* ui = Interface()) ui->GameOver();
        else Log::Warning("GameWiring", "No interface to show the game over on");
    };
    MissionLinks::showPointer = [](bool aShown) {
        if (InterfaceScript* ui = Interface()) CursorManager::SetCursor(ui->world(), aShown);
    };
}

}  // namespace rv
