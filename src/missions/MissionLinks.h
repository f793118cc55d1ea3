#pragma once
// The calls a mission makes into parts that live elsewhere (vehicles, spawners, pick-ups, HUD,
// medals, adverts, the level's interface flow, the shop). Each owner installs its entry when it
// starts; an entry left empty is skipped and logged once, so a missing part is visible, never faked.
#include <cstdint>
#include <functional>
#include <set>
#include <string>

namespace rv {

class SceneObject;
class World;

class MissionLinks {
public:
    MissionLinks() = delete;

    // --- per-level managers that the mission set-up initialises and the ending resets -----------
    static inline std::function<void(World&)> initializeVehicles;
    static inline std::function<void(World&)> initializePickUps;
    static inline std::function<void(World&)> initializeSpawners;
    static inline std::function<void()> resetSpawners;
    static inline std::function<void()> resetVehicles;
    // Registers the vehicles below a node: with AI controllers or none, with or without map icons.
    static inline std::function<void(SceneObject& aParent, bool anAI, bool aMapIcons)> registerVehicles;
    static inline std::function<void(bool)> vehiclesActive;
    static inline std::function<void(bool)> spawnersActive;

    // --- the shop ------------------------------------------------------------------------------
    static inline std::function<void()> applyShopItems;

    // --- saved progress --------------------------------------------------------------------------
    // Writes the progress text to the device (the user-data save). A failed or aborted attempt
    // calls it; a completion is written by the results flow, which adds the attempt's kills first.
    static inline std::function<void()> persistProgress;

    // --- HUD, interface and adverts ------------------------------------------------------------
    // The HUD's "Score" notice (it adds the amount to the attempt's score once more).
    static inline std::function<void(int32_t)> scoreNotice;
    static inline std::function<void()> killStreakKill;
    static inline std::function<void(bool aShown)> showPointer;
    static inline std::function<void()> hideBanner;
    static inline std::function<void()> resultsFlow;
    static inline std::function<void()> gameOverFlow;
    // True while a battle runs (story reports are then ignored).
    static inline std::function<bool()> battleRunning;

    // --- battle mode -----------------------------------------------------------------------------
    // The battle HUD's kill streak, one counted kill of the hero.
    static inline std::function<void()> battleKillStreakKill;
    // The battle end panel: the outcome with the time left and the hero's kills and head shots,
    // then the reward (doubled or not).
    static inline std::function<void(bool aSuccess, int32_t aTimeLeft, int32_t aKills, int32_t aHeadShots)> battleEndValue;
    static inline std::function<void(int32_t aReward, bool aDouble)> battleReward;
    static inline std::function<void()> openRateUs;

    // --- medals --------------------------------------------------------------------------------
    // One step of progress for medal N; `onlyWhileOpen` skips a medal already obtained.
    static inline std::function<void(int32_t aMedal, bool onlyWhileOpen)> medalProgress;

    // Logs "[MissionLinks] <what> is not connected" the first time an empty entry is met.
    static void ReportMissing(const std::string& aWhat);
    static void ResetToDefaults();

private:
    static inline std::set<std::string> reported_;
};

}  // namespace rv
