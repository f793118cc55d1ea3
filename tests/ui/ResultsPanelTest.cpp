// The results screen: the high-score rule, the goals revealed in order with their waits, and the
// completion stored before the reveal (once, whoever stores it first).
#include "ui/ResultsPanel.h"

#include "platform/ui/Text.h"
#include "progress/UserData.h"
#include "ui/MenuPanelsFixture.h"

namespace rv::test {
namespace {

// The high score changes only for a strictly greater score, and the return value says whether the
// banner is shown.
TEST(ResultsPanelRules, HighScoreFollowsThisAttemptsScore) {
    struct Case {
        const char* what;
        int32_t highscore, score;
        int32_t expected;
        bool shown;
    };
    const Case cases[] = {
        {"first score", 0, 500, 500, true},
        {"beaten", 800, 900, 900, true},
        {"equal is no new high score", 800, 800, 800, false},
        {"lower keeps the high score", 800, 300, 800, false},
    };
    for (const Case& c : cases) {
        // ApplyHighscore writes its result back here, so every row sets its own starting value.
        GameData::highscore = c.highscore;
        EXPECT_EQ(ResultsPanel::ApplyHighscore(c.score), c.shown) << c.what;
        EXPECT_EQ(GameData::highscore, c.expected) << c.what;
    }
    // This test runs without the fixture and its TearDown, so it clears the shared values itself
    // before other tests read them.
    GameData::ResetToDefaults();
}

class ResultsPanelTest : public MenuPanelsTest {
protected:
    // Prepares the finished mission that the panel reads when it opens, so it must run before
    // Open. Goals are met exactly on target and missed by a single point or millisecond, which
    // tests the limits themselves.
    void Mission(bool scoreMet, bool timeMet, bool package) {
        MissionData& m = MissionManager::missionData;
        // Replaces the whole record with mission 3 as shipped; the lines below then override
        // single fields, and so must any test that wants another mission number.
        m = MissionManager::MissionFromContent(3);
        m.completed = true;
        // This attempt's score is kept apart from totalScore: the screen and the high score use
        // 400, while the goal compares the total with the target.
        m.score = 400;
        m.totalScore = scoreMet ? m.targetScore : m.targetScore - 1;
        m.time = 61000;
        m.totalTime = timeMet ? m.targetTime : m.targetTime + 1;
        m.hiddenPackage = package;
        GameData::highscore = 1000000;  // no new high score: no extra second in the timeline
    }
    void Open() {
        root = Make("UI/ResultsPanel");
        root->SetActive(true);
    }
    // The three goal rows sit under Progress and stay hidden until their turn.
    bool Row(const char* name) { return Shown(root, std::string("Progress/") + name); }
    SceneObject* root = nullptr;
};

// Checks run at 1.55, 2.55, 3.55, 4.05, 4.55, 5.05 and 6.05 seconds. Goals start by 3.55 and each
// waits half a second, so the rows are there at 4.05, 4.55 and 5.05. The extra 0.05 keeps the
// checks clear of the moment a part appears.
TEST_F(ResultsPanelTest, MetGoalsEachWaitHalfASecondInOrder) {
    Mission(true, true, true);
    Open();
    Seconds(1.55);
    EXPECT_TRUE(Shown(root, "Comment"));
    EXPECT_FALSE(Shown(root, "Score"));
    Seconds(1.0);
    EXPECT_EQ(PanelTools::GetText(*root, "Score/ScoreValue"), "400");
    // 61000 milliseconds are one minute and one second.
    EXPECT_EQ(PanelTools::GetText(*root, "Time/Value"), "1:01");
    EXPECT_FALSE(Shown(root, "NewHighscore"));
    Seconds(1.0);  // 3.55 s: the goals have started, the first still waits
    EXPECT_FALSE(Row("TargetScore"));
    Seconds(0.5);
    EXPECT_TRUE(Row("TargetScore"));
    EXPECT_FALSE(Row("TargetTime"));
    Seconds(0.5);
    EXPECT_TRUE(Row("TargetTime"));
    EXPECT_FALSE(Row("HiddenPackage"));
    Seconds(0.5);
    EXPECT_TRUE(Row("HiddenPackage"));
    // A met goal shows the icon and a missed one the circle, never both.
    EXPECT_TRUE(Shown(root, "Progress/TargetScore/Icon"));
    EXPECT_FALSE(Shown(root, "Progress/TargetScore/Circle"));
    EXPECT_EQ(PanelTools::GetText(*root, "Progress/TargetTime/Text"), XLocalization::Get("BeatTimeSuccesText"));
    Seconds(1.0);
    EXPECT_TRUE(Shown(root, "ContinueButton"));
    EXPECT_TRUE(Shown(root, "QuitButton"));
    EXPECT_FALSE(Shown(root, "EndGameButton"));
}

TEST_F(ResultsPanelTest, MissedGoalsShowAtOnceInGrey) {
    Mission(false, false, false);
    Open();
    // At this same moment the first met goal would still be waiting. Missed goals skip the wait,
    // so all three rows and the cash are already visible, and the buttons follow by 4.55 instead
    // of 6.05.
    Seconds(3.55);
    EXPECT_TRUE(Row("TargetScore"));
    EXPECT_TRUE(Row("TargetTime"));
    EXPECT_TRUE(Row("HiddenPackage"));
    EXPECT_TRUE(Shown(root, "Progress/HiddenPackage/Circle"));
    EXPECT_FALSE(Shown(root, "Progress/HiddenPackage/Icon"));
    EXPECT_EQ(PanelTools::GetText(*root, "Progress/TargetScore/Text"), XLocalization::Get("BeatScoreFailureText"));
    Text* grey = PanelTools::Child(*root, "Progress/TargetScore/Text")->GetComponent<Text>();
    EXPECT_EQ(grey->color, PanelTools::Grey());
    EXPECT_TRUE(Shown(root, "Cash"));
    Seconds(1.0);
    EXPECT_TRUE(Shown(root, "ContinueButton"));
}

TEST_F(ResultsPanelTest, NewHighScoreAddsASecondAndTheLastMissionOffersTheEnd) {
    Mission(true, false, false);
    GameData::highscore = 100;
    // Set after Mission(), which would otherwise overwrite it with mission 3. At this number the
    // panel offers the end of the game in place of Continue.
    MissionManager::missionData.mission = GameData::loopMissionsAt;
    Open();
    // Without a new high score the goals would start by 3.55; here that second goes to the banner.
    Seconds(2.55);
    EXPECT_FALSE(Shown(root, "NewHighscore"));
    Seconds(1.0);
    EXPECT_TRUE(Shown(root, "NewHighscore"));
    EXPECT_EQ(GameData::highscore, 400);
    Seconds(4.0);
    EXPECT_TRUE(Shown(root, "EndGameButton"));
    EXPECT_FALSE(Shown(root, "ContinueButton"));
}

TEST_F(ResultsPanelTest, TheCashEarnedAndRetryAreShownAndTheHighScoreIsSaved) {
    Mission(true, true, false);
    GameData::highscore = 100;
    // The cash earned is the difference from the start of the mission: 1750 - 500 = 1250, shown
    // with a sign and a thousands separator.
    MissionManager::cashAtStart = 500;
    GameData::cash = 1750;
    Open();
    // Saved at once, before the reveal announces it.
    EXPECT_NE(store.GetString(UserData::kSaveKey).find("Highscore 400"), std::string::npos) << store.GetString(UserData::kSaveKey);
    Seconds(9.0);
    EXPECT_EQ(PanelTools::GetText(*root, "Cash/CashValue"), "+ 1,250");
    EXPECT_EQ(PanelTools::GetText(*root, "CashTotal/CashValue"), "1,750");
    EXPECT_TRUE(Shown(root, "NewHighscore"));
    EXPECT_TRUE(Shown(root, "RetryButton"));
    EXPECT_TRUE(Shown(root, "ContinueButton"));
}

TEST_F(ResultsPanelTest, CompletionIsStoredBeforeTheRevealAndOnlyOnce) {
    Mission(true, true, false);
    // The kill count serves as the probe for storing. It is read from the HUD although that object
    // is hidden at this point.
    hud->killAmount = 7;
    Open();
    // Stored as the panel opens, not at the end of its reveal.
    EXPECT_EQ(ArchiveData::GetInstance().GetKillNum(), 7);
    EXPECT_TRUE(store.HasKey(UserData::kSaveKey));
    Seconds(8.0);
    // Still seven and not fourteen: the end of the reveal does not store the completion a second
    // time.
    EXPECT_EQ(ArchiveData::GetInstance().GetKillNum(), 7);
}

TEST_F(ResultsPanelTest, CompletionStoredAtTheEndOfTheMissionIsNotStoredAgain) {
    Mission(true, true, false);
    hud->killAmount = 4;
    ResultsPanel::SaveCompletion();  // what the mission's end calls at once
    EXPECT_EQ(ArchiveData::GetInstance().GetKillNum(), 4);
    // The panel finds the completion already stored and leaves the count at four.
    Open();
    Seconds(8.0);
    EXPECT_EQ(ArchiveData::GetInstance().GetKillNum(), 4);
    // Hiding the panel clears the flag. It is shared and not part of one panel, so if it stayed
    // set the next mission's completion would be skipped.
    root->SetActive(false);
    EXPECT_FALSE(ResultsPanel::completionSaved());  // the next completion stores again
}

}  // namespace
}  // namespace rv::test
