#pragma once
// Stand-ins for what the core, progress and panel code tell the interface and the missions above:
// tips, award pop-ups, button commands, reloads and the sound key's setting, each recorded.
#include <cstdint>
#include <string>
#include <vector>

#include "core/SoundSettingKeeper.h"
#include "progress/AchievementDisplay.h"
#include "progress/MissionProgressListener.h"
#include "progress/TipDisplay.h"
#include "ui/ButtonCommands.h"

namespace rv::test {

class FakeTips final : public TipDisplay {
public:
    void ShowTips(const std::string& aTip) override { shown.push_back(aTip); }
    std::vector<std::string> shown;
};

class FakeAchievements final : public AchievementDisplay {
public:
    void DisplayAchievement(int32_t aMedal) override { shown.push_back(aMedal); }
    std::vector<int32_t> shown;
};

class FakeButtons final : public ButtonCommands {
public:
    void RunButton(const std::string& aButtonName) override { pressed.push_back(aButtonName); }
    std::vector<std::string> pressed;
};

class FakeMissionProgressListener final : public MissionProgressListener {
public:
    void MissionProgressChanged() override { ++reloads; }
    int reloads = 0;
};

// Counts the sound key's refreshes and saves instead of writing the user data.
class FakeSoundSettingKeeper final : public SoundSettingKeeper {
public:
    void RefreshSettingsPanel() override { ++refreshes; }
    void SaveSoundSetting() override { ++saves; }
    int refreshes = 0;
    int saves = 0;
};

}  // namespace rv::test
