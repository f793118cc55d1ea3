// The mission list: which marks a mission carries, the page it opens on, the buttons appearing one
// by one, and presses on unlocked, locked and page buttons.
#include "ui/MissionSelectPanel.h"

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/MenuPanelsFixture.h"
#include "support/MenuFakes.h"

namespace rv::test {
namespace {

// Builds a record from just the fields the marks depend on; the rest keep the defaults of
// MissionData. Scores are total against target, and times are in milliseconds, so 130000 against
// 120000 is ten seconds too slow.
MissionData Stored(bool completed, int32_t totalScore, int32_t targetScore, int32_t totalTime, int32_t targetTime,
                   bool package) {
    MissionData m;
    m.completed = completed;
    m.totalScore = totalScore;
    m.targetScore = targetScore;
    m.totalTime = totalTime;
    m.targetTime = targetTime;
    m.hiddenPackage = package;
    return m;
}

// The rows fix the order of the rules. The lock comes first and hides even a stored record, and a
// record takes away the new mark. A completed mission gets the check only while it has neither
// trophy nor timer. Both targets are inclusive: 1200 of 1200 points and 120000 of 120000 ms earn
// both marks. The package mark does not need a completed mission.
TEST(MissionSelectPanelRules, MarksTable) {
    struct Case {
        const char* what;
        int mission, unlocked;
        bool hasRecord;
        MissionData record;
        MissionMarks expected;  // locked, new, check, trophy, timer, package
    };
    const Case cases[] = {
        {"beyond the unlocked ones", 5, 3, false, {}, {true, false, false, false, false, false}},
        {"the newest unlocked", 3, 3, false, {}, {false, true, false, false, false, false}},
        {"an older one never played", 2, 3, false, {}, {false, false, false, false, false, false}},
        {"completed below the score, too slow", 1, 3, true, Stored(true, 500, 1200, 130000, 120000, false),
         {false, false, true, false, false, false}},
        {"completed on score and time", 1, 3, true, Stored(true, 1500, 1200, 90000, 120000, false),
         {false, false, false, true, true, false}},
        {"score and time exactly on target", 1, 3, true, Stored(true, 1200, 1200, 120000, 120000, false),
         {false, false, false, true, true, false}},
        {"failed attempt stored, package found", 2, 3, true, Stored(false, 0, 1200, 0, 120000, true),
         {false, false, false, false, false, true}},
        {"stored record hides the new mark", 3, 3, true, Stored(false, 0, 1200, 0, 120000, false),
         {false, false, false, false, false, false}},
        {"a stored record beyond the unlocked ones stays locked", 4, 3, true, Stored(false, 0, 10, 0, 10, false),
         {true, false, false, false, false, false}},
    };
    // A null pointer means that nothing is stored for the mission, which differs from a stored
    // record of a failed attempt: mission 3 of 3 is new in the first case and unmarked in the
    // second.
    for (const Case& c : cases)
        EXPECT_EQ(MissionSelectPanel::Marks(c.mission, c.unlocked, c.hasRecord ? &c.record : nullptr), c.expected)
            << c.what;
}

// Ten missions fill a page, so 10 is still on page 1 and 11 begins page 2. Mission 31 would fall
// on a fourth page and is held at 3, the last one.
TEST(MissionSelectPanelRules, PageOfTheCurrentMission) {
    const std::pair<int, int> cases[] = {{1, 1}, {10, 1}, {11, 2}, {20, 2}, {21, 3}, {30, 3}, {31, 3}};
    for (auto [mission, page] : cases) EXPECT_EQ(MissionSelectPanel::PageFor(mission), page) << "mission " << mission;
}

class MissionSelectPanelTest : public MenuPanelsTest {
protected:
    // Tests set GameData and the stored progress before calling this, because the page and the
    // marks they expect are those of the state at opening. Make returns the panel hidden, so
    // activating it is what starts the list.
    void Open() {
        root = Make("UI/MissionSelectPanel");
        panel = root->GetComponent<MissionSelectPanel>();
        ASSERT_NE(panel, nullptr);
        root->SetActive(true);
    }
    // The object names are the mission numbers, the same strings that OnButton takes for a press.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (SceneObject* b : panel->Buttons()) names.push_back(b->name());
        return names;
    }
    // Counts the buttons' own active flags. All ten exist as soon as the panel opens; the reveal
    // only switches them on.
    int ShownButtons() const {
        int n = 0;
        for (SceneObject* b : panel->Buttons()) n += b->activeSelf() ? 1 : 0;
        return n;
    }
    SceneObject* root = nullptr;
    MissionSelectPanel* panel = nullptr;
    FakeMenuFlow flow;
    // A reference into the fake, so it follows the count as presses end the menu.
    const int& endMenuCalls = flow.endMenus;
};

// The checks fall at 0.05, 0.15, 0.55 and 1.55 seconds after opening. The counts of 0, 1, 5 and 10
// fit one button every tenth of a second, and the odd 0.05 keeps each check away from the moment a
// button appears.
TEST_F(MissionSelectPanelTest, OpensOnThePageOfTheCurrentMissionAndRevealsButtonsOneByOne) {
    GameData::unlockedMissions = 15;
    GameData::mission = 15;
    Open();
    EXPECT_EQ(panel->page, 2);
    // Only 15 missions are unlocked, yet 16 to 20 are in the list: locked missions get a button
    // too.
    const std::vector<std::string> expected{"11", "12", "13", "14", "15", "16", "17", "18", "19", "20"};
    EXPECT_EQ(Names(), expected);
    EXPECT_EQ(PanelTools::GetText(*root, "PageText"), "2 / 3");
    EXPECT_EQ(ShownButtons(), 0);
    Seconds(0.05);
    EXPECT_EQ(ShownButtons(), 0);
    Seconds(0.1);
    EXPECT_EQ(ShownButtons(), 1);
    Seconds(0.4);
    EXPECT_EQ(ShownButtons(), 5);
    Seconds(1.0);
    EXPECT_EQ(ShownButtons(), 10);
}

TEST_F(MissionSelectPanelTest, ButtonsCarryTextsIconAndMarks) {
    GameData::unlockedMissions = 3;
    GameData::mission = 1;
    // Starting from the shipped mission keeps its real targets. The score lands exactly on target
    // and the time misses by one millisecond, so the trophy shows without the timer, and the
    // trophy alone is enough to replace the check.
    MissionData done = MissionManager::MissionFromContent(1);
    done.completed = true;
    done.totalScore = done.targetScore;
    done.totalTime = done.targetTime + 1;
    done.hiddenPackage = true;
    MissionManager::missionProgress.push_back(done);
    Open();
    std::vector<SceneObject*> buttons = panel->Buttons();
    ASSERT_EQ(buttons.size(), 10u);
    SceneObject* first = buttons[0];
    EXPECT_EQ(PanelTools::GetText(*first, "Header"), XLocalization::Get("Mission1HeaderText"));
    EXPECT_EQ(PanelTools::GetText(*first, "Description"), XLocalization::Get("Mission1DescriptionText"));
    EXPECT_TRUE(Shown(first, "Marks/Trophy"));
    EXPECT_TRUE(Shown(first, "Marks/HiddenPackage"));
    EXPECT_FALSE(Shown(first, "Marks/Timer"));
    EXPECT_FALSE(Shown(first, "Marks/Check"));
    // Index 2 is mission 3, the newest unlocked one and without a record.
    EXPECT_TRUE(Shown(buttons[2], "Marks/New"));
    // Index 3 is mission 4, the first beyond the three unlocked. Its button differs in structure,
    // not just in what is visible: it has a Lock child and no TargetIcon child at all.
    SceneObject* locked = buttons[3];
    EXPECT_EQ(PanelTools::GetText(*locked, "Description"), XLocalization::Get("MissionLockedDescriptionText"));
    EXPECT_NE(PanelTools::Child(*locked, "Lock"), nullptr);
    EXPECT_EQ(PanelTools::Child(*locked, "TargetIcon"), nullptr);
}

TEST_F(MissionSelectPanelTest, LockedMissionsAreInertAndUnlockedOnesStart) {
    GameData::unlockedMissions = 2;
    GameData::mission = 2;
    // Starting a mission ends the menu through this link, so the fake has to be in place before
    // any press to count it.
    MenuLinks::flow = &flow;
    Open();
    // Long enough for all ten buttons to have appeared before they are pressed.
    Seconds(1.2);
    std::vector<SceneObject*> buttons = panel->Buttons();
    ASSERT_EQ(buttons.size(), 10u);
    // Index 4 is mission 5, with only two unlocked. The refusal is tested on both routes, the
    // click on the button and the press by name, since the second does not pass through the
    // interactable flag.
    Button* lockedButton = buttons[4]->GetComponent<Button>();
    ASSERT_NE(lockedButton, nullptr);
    EXPECT_FALSE(lockedButton->interactable);
    lockedButton->Click();
    EXPECT_TRUE(panel->OnButton("5"));  // routed by name from the interface: still refused
    EXPECT_EQ(GameData::mission, 2);
    EXPECT_EQ(endMenuCalls, 0);

    // An unlocked mission becomes the current one and ends the menu exactly once.
    buttons[0]->GetComponent<Button>()->Click();
    EXPECT_EQ(GameData::mission, 1);
    EXPECT_EQ(endMenuCalls, 1);
}

TEST_F(MissionSelectPanelTest, PageButtonsStayWithinTheThreePages) {
    GameData::unlockedMissions = 30;
    GameData::mission = 25;
    Open();
    EXPECT_EQ(panel->page, 3);
    // A press at either end still returns true, because the name belongs to this panel even when
    // the page cannot move. Going back three times from page 3 gives 2, 1 and 1 again.
    EXPECT_TRUE(panel->OnButton("NextPageButton"));
    EXPECT_EQ(panel->page, 3);
    EXPECT_TRUE(panel->OnButton("PreviousPageButton"));
    EXPECT_TRUE(panel->OnButton("PreviousPageButton"));
    EXPECT_TRUE(panel->OnButton("PreviousPageButton"));
    EXPECT_EQ(panel->page, 1);
    EXPECT_EQ(Names().front(), "1");
    Frames(1);  // the replaced buttons go at the end of the frame
    int missionButtons = 0;
    // Buttons() already lists the new page while replaced objects may still hang under Missions.
    // Ten children after a frame show that nothing of the earlier pages is left behind.
    for (Transform* child : PanelTools::Child(*root, "Missions")->transform().children()) missionButtons += child ? 1 : 0;
    EXPECT_EQ(missionButtons, 10);
    EXPECT_FALSE(panel->OnButton("SettingsButton"));  // not the list's: the interface goes on asking
}

}  // namespace
}  // namespace rv::test
