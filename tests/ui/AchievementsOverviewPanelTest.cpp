/*
 * Opens the real achievements template with known medal progress, lets its reveal run to the end,
 * and checks texts, pictures, tints and log lines. The fixture puts targets, progress and language
 * into the game's global state; the medals manager works on that state and the panel shows the
 * outcome. The order matters: globals are reset, then filled, then the manager is created, and
 * medals are updated before the panel is activated. The globals outlive a test, so they are reset
 * afterwards too.
 */
#include "ui/AchievementsOverviewPanel.h"

#include <gtest/gtest.h>

#include "app/GameStatics.h"
#include "core/Data.h"
#include "core/DicEntry.h"
#include "core/Dictionary.h"
#include "core/GameData.h"
#include "core/Loader.h"
#include "core/Scripts.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/MedalsManager.h"
#include "ui/XLocalization.h"
#include "platform/core/BuildPaths.h"

namespace rv {
namespace {

// The shipped achievements screen over targets of 2 (money 1000) and a short language table.
class AchievementsOverviewPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameStatics::ResetToDefaults();
        XLocalization::LoadFromText(
            "AchievementProgressText = Progress\nAchievement1HeaderText = First Blood\nAchievement1DescriptionText = Win once.",
            "test");
        world.SetResources(&resources);
        Data::Shared = std::make_shared<Dictionary>();
        auto medals = std::make_shared<Dictionary>();
        GameData::medalProgression = std::make_shared<Dictionary>();
        // Targets and progress are two separate dictionaries sharing the keys "Medal1" to
        // "Medal10". The target sits under "Data" in the medal's own dictionary, while progress is
        // a plain number starting at 0.
        for (int n = 1; n <= 10; ++n) {
            auto medal = std::make_shared<Dictionary>();
            medal->Set("Data", DicEntry(int32_t(n == 10 ? 1000 : 2)));
            medals->Set("Medal" + std::to_string(n), DicEntry(medal));
            GameData::medalProgression->Set("Medal" + std::to_string(n), DicEntry(int32_t(0)));
        }
        Data::Shared->Set("Medals", DicEntry(medals));
        Scripts::medalsManager = Ref<Component>(world.CreateObject("MedalsManager")->AddComponent<MedalsManager>());
    }
    void TearDown() override {
        GameStatics::ResetToDefaults();
    }
    // A wrong path yields "<missing>", which shows up readably in the failed comparison. An object
    // that is found must carry a Text, as the component is used unchecked.
    std::string TextOf(SceneObject& panel, const std::string& path) {
        Transform* t = panel.transform().Find(path);
        return t ? t->gameObject()->GetComponent<Text>()->text : "<missing>";
    }
    // Declared before the world, which is given a pointer to it, so it is destroyed after the
    // world.
    Resources resources{{std::string(RAVOZI_SOURCE_DIR) + "/content"}};
    World world;
};

TEST_F(AchievementsOverviewPanelTest, ListsEveryMedalWithItsProgressAndThePictureOfTheObtainedOnes) {
    auto* medals = MedalsBaseManager::Instance();
    // Medal 1 just reaches its target of 2, medal 6 stops halfway, and medal 10 overshoots its
    // 1000.
    medals->UpdateMedal(1, 2);
    medals->UpdateMedal(6, 1);
    medals->UpdateMedal(10, 1500);
    SceneObject* panel = Loader::LoadTemplate(world, "UI/AchievementsPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());

    // Capturing starts before activation, so the first line of the sequence is caught.
    LogCapture log;
    panel->SetActive(true);
    // A second and a half of game time, within which the whole reveal has to finish.
    for (int i = 0; i < 90; ++i) FrameLoop::RunFrame(world, 1.0f / 60.0f);
    EXPECT_TRUE(log.Contains("AchievementsOverviewPanelSequence started!"));
    EXPECT_TRUE(log.Contains("AchievementsOverviewPanelSequence done!"));
    EXPECT_TRUE(log.Contains("Achievement was obtained! Hurray! Number: 1 game object name: Achievement1"));
    // Medals 1 and 10; the half-finished medal 6 and the untouched ones must not be announced.
    EXPECT_EQ(log.Count("Achievement was obtained!"), 2);

    EXPECT_EQ(TextOf(*panel, "Entries/Achievement1/Header"), "First Blood");
    EXPECT_EQ(TextOf(*panel, "Entries/Achievement1/Description"), "Win once.");
    EXPECT_EQ(TextOf(*panel, "Entries/Achievement1/Progress"), "Progress: 2/2");
    EXPECT_EQ(TextOf(*panel, "Entries/Achievement6/Progress"), "Progress: 1/2");
    // The 1500 handed in is shown capped at the target.
    EXPECT_EQ(TextOf(*panel, "Entries/Achievement10/Progress"), "Progress: 1000/1000");
    // A text the language lacks shows its key.
    EXPECT_EQ(TextOf(*panel, "Entries/Achievement6/Header"), "Achievement6HeaderText");

    SceneObject* icon1 = panel->transform().Find("Entries/Achievement1/Icon")->gameObject();
    SceneObject* icon6 = panel->transform().Find("Entries/Achievement6/Icon")->gameObject();
    EXPECT_TRUE(icon1->activeSelf());
    EXPECT_EQ(icon1->GetComponent<Image>()->sprite, "Achievement1");
    EXPECT_EQ(icon1->GetComponent<Image>()->sheet, "Sprites/Vederi2Achievements");
    // A medal still to win keeps its picture, dimmed, after the reveal.
    EXPECT_TRUE(icon6->activeSelf());
    EXPECT_EQ(icon6->GetComponent<Image>()->sprite, "Achievement6");
    // Locked and obtained medals both show their own sprite, so the tint is what tells them apart.
    EXPECT_EQ(icon6->GetComponent<Image>()->color, AchievementsOverviewPanel::LockedTint());
    EXPECT_EQ(icon1->GetComponent<Image>()->color, Color::white());
    EXPECT_TRUE(panel->transform().Find("AchievementsBackButton"));
}

}  // namespace
}  // namespace rv
