#pragma once
// Stand-ins for the parts a mission talks to. Each writes what it was asked into the journals it
// is given, so a test reads the order of a mission's calls across parts from one list.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "missions/BattleScreen.h"
#include "missions/MissionInterface.h"
#include "missions/MissionLinks.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSpawners.h"
#include "missions/MissionVehicles.h"
#include "platform/scene/Component.h"

namespace rv::test {

// The switch of vehicles, spawners and pointer follows every start and end; it is kept apart so
// the journal shows only what an ending does.
class FakeMissionVehicles final : public MissionVehicles {
public:
    explicit FakeMissionVehicles(std::vector<std::string>& aCalls) : calls_(aCalls) {}
    void Initialize(World&) override { calls_.push_back("initializeVehicles"); }
    void Reset() override { calls_.push_back("resetVehicles"); }
    void Register(SceneObject&, bool, bool) override { calls_.push_back("registerVehicles"); }
    void SetActive(bool aState) override { active = aState; }
    bool active = false;

private:
    std::vector<std::string>& calls_;
};

class FakeMissionSpawners final : public MissionSpawners {
public:
    explicit FakeMissionSpawners(std::vector<std::string>& aCalls) : calls_(aCalls) {}
    void InitializeSpawners(World&) override { calls_.push_back("initializeSpawners"); }
    void InitializePickUps(World&) override { calls_.push_back("initializePickUps"); }
    void Reset() override { calls_.push_back("resetSpawners"); }
    void SetActive(bool aState) override { active = aState; }
    bool active = false;

private:
    std::vector<std::string>& calls_;
};

class FakeMissionInterface final : public MissionInterface {
public:
    FakeMissionInterface(std::vector<std::string>& aCalls, std::vector<int32_t>& aNotices)
        : calls_(aCalls), notices_(aNotices) {}
    void ScoreNotice(int32_t aScore) override { notices_.push_back(aScore); }
    void KillStreakKill() override { calls_.push_back("killStreak"); }
    void ShowPointer(bool aShown) override { pointerShown = aShown; }
    void HideBanner() override { ++bannersHidden; }
    void Results() override { calls_.push_back("results"); }
    void GameOver() override { calls_.push_back("gameOver"); }
    void OpenRateUs() override { calls_.push_back("openRateUs"); }
    bool pointerShown = true;
    int bannersHidden = 0;

private:
    std::vector<std::string>& calls_;
    std::vector<int32_t>& notices_;
};

class FakeMissionProgress final : public MissionProgress {
public:
    FakeMissionProgress(std::vector<std::string>& aCalls, std::vector<std::pair<int32_t, bool>>& aMedals)
        : calls_(aCalls), medals_(aMedals) {}
    void ApplyShopItems() override { calls_.push_back("applyShopItems"); }
    void PersistProgress() override { calls_.push_back("persist"); }
    void MedalProgress(int32_t aMedal, bool onlyWhileOpen) override { medals_.emplace_back(aMedal, onlyWhileOpen); }

private:
    std::vector<std::string>& calls_;
    std::vector<std::pair<int32_t, bool>>& medals_;
};

// The battle screen is found as `Scripts::battleMainUI`, so its stand-in is a component too.
class FakeBattleScreen final : public Component, public BattleScreen {
public:
    struct EndValue {
        bool success;
        int timeLeft, kills, headShots;
    };
    void BattleKillStreakKill() override { ++streakKills; }
    void ShowFinish(bool aSuccess, int aTimeLeft, int aKills, int aHeadShots) override {
        ends.push_back({aSuccess, aTimeLeft, aKills, aHeadShots});
    }
    void ShowReward(int aReward, bool aDouble) override { rewards.emplace_back(aReward, aDouble); }
    std::vector<EndValue> ends;
    std::vector<std::pair<int, bool>> rewards;
    int streakKills = 0;
};

}  // namespace rv::test
