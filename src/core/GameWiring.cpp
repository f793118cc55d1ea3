#include "core/GameWiring.h"

#include "characters/CharacterLinks.h"
#include "core/InterfaceScript.h"
#include "core/Scripts.h"
#include "missions/MissionLinks.h"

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
}

}  // namespace rv
