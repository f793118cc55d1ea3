/*
 * Clears the character links and keeps the log to one line per missing part.
 */
#include "characters/CharacterLinks.h"

#include "platform/core/Log.h"
#include "platform/core/Str.h"

namespace rv {

void CharacterLinks::ReportMissing(const std::string& aWhat) {
    if (!reported_.insert(aWhat).second) return;
    Log::Info("CharacterLinks", Str(aWhat, " is not connected: skipped."));
}

void CharacterLinks::ResetToDefaults() {
    mission = nullptr;
    battle = nullptr;
    screens = nullptr;
    spawners = nullptr;
    pickUps = nullptr;
    vehicles = nullptr;
    // Forgotten too, so a part still missing afterwards is logged again.
    reported_.clear();
}

}  // namespace rv
