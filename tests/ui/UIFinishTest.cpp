// The battle end panel: the time text, the kills added to the total once per showing, the titles,
// and the reward counting up.
#include "ui/UIFinish.h"

#include "core/InterfaceLinks.h"

#include "ui/MenuPanelsFixture.h"
#include "support/ScopedPart.h"
#include "support/AdvertFakes.h"

namespace rv::test {
namespace {

TEST(UIFinishRules, TimeText) {
    // Minutes do not roll over into hours, so 6000 seconds read 100:00, and a negative time is
    // shown as zero.
    const std::pair<int, const char*> cases[] = {{0, "00:00"},     {9, "00:09"},    {59, "00:59"},
                                                 {60, "01:00"},    {61, "01:01"},   {3599, "59:59"},
                                                 {6000, "100:00"}, {-5, "00:00"}};
    for (auto [seconds, text] : cases) EXPECT_EQ(UIFinish::TimeText(seconds), text) << seconds;
}

// The step is a fiftieth of the distance, rounded up: 1000 / 50 = 20, 1001 / 50 becomes 21, and 7
// / 50 becomes 1, so a small reward still moves. At or past the target the step is 0, which ends
// the count.
TEST(UIFinishRules, CountStep) {
    EXPECT_EQ(UIFinish::CountStep(0, 1000), 20);
    EXPECT_EQ(UIFinish::CountStep(0, 1001), 21);
    EXPECT_EQ(UIFinish::CountStep(0, 7), 1);
    EXPECT_EQ(UIFinish::CountStep(500, 500), 0);
    EXPECT_EQ(UIFinish::CountStep(500, 100), 0);
}

class UIFinishTest : public MenuPanelsTest {
protected:
    // Builds the panel and switches it on, which starts a new showing. Tests call it after
    // preparing the archive or the adverts the panel is to find.
    void Open() {
        root = Make("UI/UIFinish");
        finish = root->GetComponent<UIFinish>();
        root->SetActive(true);
    }
    SceneObject* root = nullptr;
    UIFinish* finish = nullptr;
};

TEST_F(UIFinishTest, ALostBattleShowsTheLoseTitleAndAddsItsKillsOnce) {
    ArchiveData::GetInstance().SetKillNum(10);
    Open();
    EXPECT_EQ(UIFinish::instance.get(), finish);
    // Neither title may show until SetGameEndValue has told the panel how the battle ended.
    EXPECT_FALSE(Shown(root, "Body/Title_Win"));
    EXPECT_FALSE(Shown(root, "Body/Title_Lose"));
    finish->SetGameEndValue(false, 60, 5, 2);
    // The repeated call must leave the total at 10 + 5 = 15. A second addition would make it 20.
    finish->SetGameEndValue(false, 60, 5, 2);
    EXPECT_EQ(ArchiveData::GetInstance().GetKillNum(), 15);
    EXPECT_TRUE(Shown(root, "Body/Title_Lose"));
    EXPECT_FALSE(Shown(root, "Body/Title_Win"));
    EXPECT_TRUE(Shown(root, "Body/NextBtn"));
    EXPECT_EQ(PanelTools::GetText(*root, "Body/GameTimeTxt"), "01:00");
    EXPECT_EQ(PanelTools::GetText(*root, "Body/KillNum"), "5");
    EXPECT_EQ(PanelTools::GetText(*root, "Body/HeadShotsNum"), "2");

    // A new showing counts its battle again.
    root->SetActive(false);
    // Switching the panel off and on lifts the once-only guard, so the next result is added: 15 +
    // 3 = 18.
    root->SetActive(true);
    finish->SetGameEndValue(true, 125, 3, 0);
    EXPECT_EQ(ArchiveData::GetInstance().GetKillNum(), 18);
    EXPECT_TRUE(Shown(root, "Body/Title_Win"));
    EXPECT_EQ(PanelTools::GetText(*root, "Body/GameTimeTxt"), "02:05");
}

TEST_F(UIFinishTest, NoKillsSavesNothing) {
    Open();
    finish->SetGameEndValue(true, 30, 0, 0);
    EXPECT_EQ(ArchiveData::GetInstance().GetKillNum(), 0);
    // With zero kills the panel must not write the save at all, rather than store an unchanged
    // total.
    EXPECT_FALSE(store.HasKey("Save"));
}

TEST_F(UIFinishTest, RewardCountsUpInFiftyStepsAndDoubleHidesTheOffer) {
    FakeAdverts adverts;
    adverts.videoLoaded = true;
    // The fake is declared before this link to it and so outlives it, since locals are destroyed
    // in reverse order.
    ScopedPart<AdvertServices> installed(InterfaceLinks::adverts, adverts);
    Open();
    // Gives the panel time to notice that a video is loaded; the double reward offer depends on
    // it.
    Seconds(0.2);
    EXPECT_TRUE(Shown(root, "Body/BtnDoubleReward"));
    finish->SetReward(1000, false);
    // With a step of 20 towards 1000, a single frame must leave the count somewhere between the
    // ends.
    Frames(1);
    EXPECT_GT(finish->currentReward, 0);
    EXPECT_LT(finish->currentReward, 1000);
    // Sixty more frames outlast the fifty steps, so the count has to stop exactly on the target.
    Frames(60);
    EXPECT_EQ(finish->currentReward, 1000);
    EXPECT_EQ(PanelTools::GetText(*root, "Body/TxtReward"), "1000");
    EXPECT_FALSE(finish->counting());

    finish->SetReward(2000, true);
    EXPECT_TRUE(finish->isDoubleReward);
    EXPECT_FALSE(Shown(root, "Body/BtnDoubleReward"));
    Seconds(1.0);  // the video check has stopped: the offer stays hidden
    EXPECT_FALSE(Shown(root, "Body/BtnDoubleReward"));
    EXPECT_EQ(finish->currentReward, 2000);
    root->SetActive(false);
    // Hiding the panel clears the doubled state, so the next showing starts without it.
    EXPECT_FALSE(finish->isDoubleReward);
}

}  // namespace
}  // namespace rv::test
