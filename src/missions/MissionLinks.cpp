#include "missions/MissionLinks.h"

#include "platform/core/Log.h"
#include "platform/core/Str.h"

namespace rv {

void MissionLinks::ReportMissing(const std::string& aWhat) {
    if (reported_.insert(aWhat).second) Log::Warning("MissionLinks", Str(aWhat, " is not connected"));
}

void MissionLinks::ResetToDefaults() {
    initializeVehicles = nullptr;
    initializePickUps = nullptr;
    initializeSpawners = nullptr;
    resetSpawners = nullptr;
    resetVehicles = nullptr;
    registerVehicles = nullptr;
    vehiclesActive = nullptr;
    spawnersActive = nullptr;
    applyShopItems = nullptr;
    persistProgress = nullptr;
    scoreNotice = nullptr;
    killStreakKill = nullptr;
    showPointer = nullptr;
    hideBanner = nullptr;
    resultsFlow = nullptr;
    gameOverFlow = nullptr;
    battleRunning = nullptr;
    battleKillStreakKill = nullptr;
    battleEndValue = nullptr;
    battleReward = nullptr;
    openRateUs = nullptr;
    medalProgress = nullptr;
    reported_.clear();
}

}  // namespace rv
