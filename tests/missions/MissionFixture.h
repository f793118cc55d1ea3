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
#include "support/MissionFakes.h"

namespace rv::test {

// A file that cannot be opened gives an empty string, not an error, so callers check for that.
// Binary mode keeps the line ends as they are in the file.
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
    FakeMissionVehicles vehicles{calls};
    FakeMissionSpawners spawners{calls};
    FakeMissionInterface screens{calls, notices};
    FakeMissionProgress progress{calls, medals};

    void SetUp() override {
        GameStatics::ResetToDefaults();
        Data::Shared = std::make_shared<Dictionary>();
        std::string shared = ReadContentFile("Data/Shared.txt");
        ASSERT_FALSE(shared.empty()) << "content/Data/Shared.txt is missing";
        TextLoader::LoadText(shared, *Data::Shared, "Shared.txt");
        GameData::loopMissionsAt = 30;
        MissionLinks::vehicles = &vehicles;
        MissionLinks::spawners = &spawners;
        MissionLinks::screens = &screens;
        MissionLinks::progress = &progress;
    }
    void TearDown() override { GameStatics::ResetToDefaults(); }

    // A mission in progress with the given target, as set-up and the HUD's start sequence leave it.
    void Begin(const std::string& aTarget, int32_t anAmount, int32_t aMission = 4) {
        MissionManager::missionData = MissionData();
        MissionManager::missionData.mission = aMission;
        MissionManager::missionData.target = aTarget;
        MissionManager::missionData.targetAmount = anAmount;
        MissionManager::missionData.targetsLeft = anAmount;
        // Clears the counts of this attempt but not missionProgress, so results loaded before
        // Begin survive it.
        MissionManager::targetProgress.clear();
        GameData::mission = aMission;
        // The mission is also the newest one unlocked, so completing it moves both numbers on, for
        // instance from 4 to 5.
        GameData::unlockedMissions = aMission;
        MissionManager::StartMission();
    }

    // Matches the medal number and ignores the flag stored with it.
    bool HasMedal(int32_t aMedal) const {
        for (const auto& m : medals)
            if (m.first == aMedal) return true;
        return false;
    }
};

}  // namespace rv::test
