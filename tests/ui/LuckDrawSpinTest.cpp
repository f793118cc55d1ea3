// The shipped prize wheel turning in a world: one press spins it, it stops on the drawn slot,
// pays that slot once through the economy and lets the screen close again.
#include "core/EventDispatcher.h"
#include "platform/time/WallClock.h"
#include "progress/Economy.h"
#include "ui/LuckDraw.h"
#include "ui/LuckDrawItem.h"
#include "ui/LuckDrawPlane.h"
#include "ui/MenuPanelsFixture.h"

namespace rv::test {
namespace {

// 2027-01-02T09:30:05Z
constexpr int64_t kNow = 1798882205;

class LuckDrawSpinTest : public MenuPanelsTest {
protected:
    void SetUp() override {
        MenuPanelsTest::SetUp();
        world.AddSystem<Economy>(EventDispatcher::GetInstance().GetEventManagerInstance());
        world.AddSystem<WallClock>([] { return kNow; }, 0);
        screen = Make("UI/LuckDrawPanel");
        screen->SetActive(true);
        wheel = screen->transform().FindDeep("LuckDraw")->gameObject()->GetComponent<LuckDraw>();
        Frames(2);
    }

    SceneObject* screen = nullptr;
    LuckDraw* wheel = nullptr;
};

TEST_F(LuckDrawSpinTest, AFreeDrawStopsOnTheDrawnSlotAndPaysItOnce) {
    // Every slot pays cash here, so the payout is easy to count.
    std::vector<LuckDrawItem*> items = wheel->Items();
    ASSERT_EQ(items.size(), 8u);
    for (size_t k = 0; k < items.size(); ++k) {
        items[k]->giftType = SignInGiftType::Coin;
        items[k]->rewardNum = 100 * static_cast<int>(k + 1);
    }
    GameData::cash = 0;
    wheel->OnClickStartLuckDrawBtn();
    ASSERT_TRUE(wheel->spinning());
    EXPECT_FALSE(screen->GetComponent<LuckDrawPlane>()->IsCanChangedOrClosedLuckDrawPlane);
    // A second press during the spin does nothing.
    wheel->OnClickStartLuckDrawBtn();
    double spun = 0.0;
    for (; wheel->spinning() && spun < 40.0; spun += 0.1) Seconds(0.1);
    EXPECT_FALSE(wheel->spinning());
    // Up to 5 steps a second and back down, then six blinks of 0.2 s.
    EXPECT_GT(spun, 8.0);
    EXPECT_TRUE(screen->GetComponent<LuckDrawPlane>()->IsCanChangedOrClosedLuckDrawPlane);
    const int32_t paid = GameData::cash;
    int lit = -1;
    for (size_t k = 0; k < items.size(); ++k)
        if (PanelTools::Shown(*items[k], "Image_SelectedFrame")) lit = static_cast<int>(k);
    ASSERT_GE(lit, 0);
    EXPECT_EQ(paid, 100 * (lit + 1));
    EXPECT_NE(store.GetString("Save", "").find("Cash " + std::to_string(paid)), std::string::npos);
    // The day's free draw is used: the next press asks for a video, which this build has not.
    wheel->OnClickStartLuckDrawBtn();
    EXPECT_FALSE(wheel->spinning());
    EXPECT_EQ(PanelTools::GetText(*screen->GetComponent<LuckDrawPlane>(), "Text_Content"), LuckDrawPlane::kNoVideoService);
    EXPECT_EQ(GameData::cash, paid);
}

}  // namespace
}  // namespace rv::test
