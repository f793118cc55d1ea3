// The mode choice: the three levels and the battle lock below three unlocked missions.
#include "ui/MissionChoicePanel.h"

#include "platform/ui/Button.h"
#include "ui/MenuPanelsFixture.h"

namespace rv::test {
namespace {

// The inherited store lives in a temporary folder made for each test, so no level saved by one
// test is seen by another.
class MissionChoicePanelTest : public MenuPanelsTest {};

TEST_F(MissionChoicePanelTest, BattleOpensAtThreeUnlockedMissions) {
    struct Case {
        int unlocked;
        bool battle;
    };
    // The rows 2 and 3 stand on either side of the limit; 12 shows that battle stays open above
    // it.
    const Case cases[] = {{1, false}, {2, false}, {3, true}, {12, true}};
    for (const Case& c : cases) {
        GameData::unlockedMissions = c.unlocked;
        // The mission count is set before the panel is made and opened, and each row gets a new
        // panel, destroyed at the end of the loop, so nothing shown for one count carries over to
        // the next.
        SceneObject* root = Make("UI/MissionChoicePanel");
        root->SetActive(true);
        EXPECT_EQ(MissionChoicePanel::BattleUnlocked(c.unlocked), c.battle) << c.unlocked;
        Button* battle = PanelTools::Child(*root, "BattleMode/BattleButton")->GetComponent<Button>();
        EXPECT_EQ(battle->interactable, c.battle) << c.unlocked;
        EXPECT_EQ(Shown(root, "BattleMode/Lock"), !c.battle) << c.unlocked;
        EXPECT_TRUE(PanelTools::Child(*root, "ZombieMode/ZombieButton")->GetComponent<Button>()->interactable);
        EXPECT_EQ(PanelTools::GetText(*root, "StoryMode/LevelText"), "LEVEL: " + std::to_string(c.unlocked));
        world.DestroyImmediate(root);
    }
}

TEST_F(MissionChoicePanelTest, BattleLevelsComeFromTheStore) {
    // Level 4 is saved under this key and appears in the battle text. Nothing is saved for the
    // zombie mode, which therefore shows level 1.
    ArchiveData::GetInstance().SetMapLevel("JianMieMode", 4);
    SceneObject* root = Make("UI/MissionChoicePanel");
    root->SetActive(true);
    EXPECT_EQ(PanelTools::GetText(*root, "BattleMode/LevelText"), "LEVEL: 4");
    EXPECT_EQ(PanelTools::GetText(*root, "ZombieMode/LevelText"), "LEVEL: 1");
}

}  // namespace
}  // namespace rv::test
