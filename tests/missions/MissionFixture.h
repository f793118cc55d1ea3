#pragma once
// Mission rules on their own: the shipped shared text with the missions section, fresh statics,
// and stand-ins for the parts a mission talks to that record what they were asked.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/GameStatics.h"
#include "characters/CharacterLinks.h"
#include "combat/DestructibleManager.h"
#include "core/Data.h"
#include "core/Dictionary.h"
#include "core/GameData.h"
#include "core/Scripts.h"
#include "core/TextLoader.h"
#include "missions/MissionLinks.h"
#include "missions/MissionManager.h"
#include "platform/core/BuildPaths.h"

namespace rv::test {

inline std::string ReadContentFile(const std::string& aRelative) {
    std::ifstream in(std::string(RAVOZI_SOURCE_DIR) + "/content/" + aRelative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class MissionRulesTest : public ::testing::Test {
protected:
    std::vector<std::pair<int32_t, bool>> medals;
    std::vector<std::string> calls;
    std::vector<int32_t> notices;

    void SetUp() override {
        GameStatics::ResetToDefaults();
        Data::Shared = std::make_shared<Dictionary>();
        std::string shared = ReadContentFile("Data/Shared.txt");
        ASSERT_FALSE(shared.empty()) << "content/Data/Shared.txt is missing";
        TextLoader::LoadText(shared, *Data::Shared, "Shared.txt");
        GameData::loopMissionsAt = 30;
        MissionLinks::medalProgress = [this](int32_t aMedal, bool onlyWhileOpen) {
            medals.emplace_back(aMedal, onlyWhileOpen);
        };
        MissionLinks::scoreNotice = [this](int32_t aScore) { notices.push_back(aScore); };
        MissionLinks::killStreakKill = [this] { calls.push_back("killStreak"); };
        MissionLinks::resetSpawners = [this] { calls.push_back("resetSpawners"); };
        MissionLinks::resetVehicles = [this] { calls.push_back("resetVehicles"); };
        MissionLinks::resultsFlow = [this] { calls.push_back("results"); };
        MissionLinks::gameOverFlow = [this] { calls.push_back("gameOver"); };
        MissionLinks::persistProgress = [this] { calls.push_back("persist"); };
        MissionLinks::vehiclesActive = [](bool) {};
        MissionLinks::spawnersActive = [](bool) {};
        MissionLinks::showPointer = [](bool) {};
        MissionLinks::hideBanner = [] {};
    }
    void TearDown() override { GameStatics::ResetToDefaults(); }

    // A mission in progress with the given target, as set-up and the HUD's start sequence leave it.
    void Begin(const std::string& aTarget, int32_t anAmount, int32_t aMission = 4) {
        MissionManager::missionData = MissionData();
        MissionManager::missionData.mission = aMission;
        MissionManager::missionData.target = aTarget;
        MissionManager::missionData.targetAmount = anAmount;
        MissionManager::missionData.targetsLeft = anAmount;
        MissionManager::targetProgress.clear();
        GameData::mission = aMission;
        GameData::unlockedMissions = aMission;
        MissionManager::StartMission();
    }

    bool HasMedal(int32_t aMedal) const {
        for (const auto& m : medals)
            if (m.first == aMedal) return true;
        return false;
    }
};

}  // namespace rv::test
