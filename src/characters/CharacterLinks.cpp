/*
 * Keeps the table of outside calls tidy: it logs an unconnected entry once and can empty the whole
 * table.
 */
#include "characters/CharacterLinks.h"

#include "platform/core/Log.h"
#include "platform/core/Str.h"

namespace rv {

void CharacterLinks::ReportMissing(const std::string& aWhat) {
    // The insert fails for a name already seen, which silences repeats from calls made often.
    if (!reported_.insert(aWhat).second) return;
    Log::Info("CharacterLinks", Str(aWhat, " is not connected: skipped."));
}

void CharacterLinks::ResetToDefaults() {
    processTarget = nullptr;
    failMission = nullptr;
    battleHeroDied = nullptr;
    missionAttemptTime = nullptr;
    storyHudPresent = nullptr;
    rewardedVideoReady = nullptr;
    showRevivalOffer = nullptr;
    updateCrosshair = nullptr;
    fadeWhiteFlash = nullptr;
    startSpawners = nullptr;
    dropPickUps = nullptr;
    switchSpawners = nullptr;
    pickUpMagnet = nullptr;
    closestVehicle = nullptr;
    enterVehicle = nullptr;
    vehicleClassName = nullptr;
    addOwnVehicle = nullptr;
    // Forgetting the names lets a link still missing after a reset be logged again.
    reported_.clear();
}

}  // namespace rv
