/*
 * Finds the battle screen afresh on each call, and clears the installed parts together with the
 * memory of which missing ones were logged.
 */
#include "missions/MissionLinks.h"

#include "core/Scripts.h"
#include "missions/BattleScreen.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/scene/Component.h"

namespace rv {

BattleScreen* MissionLinks::Battle() { return dynamic_cast<BattleScreen*>(Scripts::battleMainUI.get()); }

void MissionLinks::ReportMissing(const std::string& aWhat) {
    // insert gives true for a new name only, so repeats stay silent.
    if (reported_.insert(aWhat).second) Log::Warning("MissionLinks", Str(aWhat, " is not connected"));
}

void MissionLinks::ResetToDefaults() {
    vehicles = nullptr;
    spawners = nullptr;
    screens = nullptr;
    progress = nullptr;
    reported_.clear();
}

}  // namespace rv
