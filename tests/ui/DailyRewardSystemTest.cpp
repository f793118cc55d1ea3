#include "ui/DailyRewardSystem.h"

#include "platform/time/WallClock.h"
#include "progress/ShopFixture.h"
#include "ui/DailyBonus.h"

namespace rv::test {
namespace {

using State = DailyRewardSystem::DayState;
constexpr int64_t kDay = WallClock::kDay;
// 2026-12-29T20:00:00Z: the seven days run over the end of the month and of the year.
constexpr int64_t kStart = 1798574400;

class DailyRewardTest : public ShopTest {
protected:
    State StateOf(int aDay, int64_t aNow) { return DailyRewardSystem::StateOf(store, aDay, aNow); }
    bool Collect(int aDay, int64_t aNow) { return DailyRewardSystem::Collect(store, aDay, aNow); }
};

TEST_F(DailyRewardTest, AFreshSaveCollectsDayOneAtOnceAndDayTwoADayLater) {
    DailyRewardSystem::SetUpCycle(store, kStart);
    EXPECT_EQ(StateOf(1, kStart), State::Ready);
    EXPECT_EQ(StateOf(2, kStart), State::Waiting);
    EXPECT_EQ(store.GetString("day2Time", ""), "2026-12-30T20:00:00Z");
    EXPECT_EQ(store.GetString("day4Time", ""), "2027-01-01T20:00:00Z");
    ASSERT_TRUE(Collect(1, kStart));
    EXPECT_FALSE(Collect(1, kStart));  // once only
    EXPECT_EQ(StateOf(2, kStart + kDay - 1), State::Waiting);
    EXPECT_EQ(StateOf(2, kStart + kDay), State::Ready);
}

TEST_F(DailyRewardTest, AllSevenDaysAreReachedAcrossTheYearEndAndThenANewCycleStarts) {
    DailyRewardSystem::SetUpCycle(store, kStart);
    for (int day = 1; day <= 7; ++day) {
        const int64_t now = kStart + (day - 1) * kDay;
        // Each visit creates the panel again, as the menu does.
        DailyRewardSystem::SetUpCycle(store, now);
        ASSERT_EQ(StateOf(day, now), State::Ready) << day;
        ASSERT_TRUE(Collect(day, now)) << day;
    }
    const int64_t last = kStart + 6 * kDay;
    // The new cycle's first day is not the day the old one ended on.
    DailyRewardSystem::SetUpCycle(store, last + 60);
    EXPECT_EQ(StateOf(1, last + 60), State::Waiting);
    EXPECT_EQ(StateOf(1, last + kDay), State::Ready);
    EXPECT_EQ(StateOf(5, last + kDay), State::Waiting);
}

TEST_F(DailyRewardTest, AClockSetBackGivesNoSecondRewardAndOneSetForwardGivesOnlyTheNextDay) {
    DailyRewardSystem::SetUpCycle(store, kStart);
    ASSERT_TRUE(Collect(1, kStart));
    ASSERT_TRUE(Collect(2, kStart + kDay));
    // Set back a week: nothing, not even a day that looks open by its stored time.
    EXPECT_FALSE(DailyRewardSystem::AnyReady(store, kStart - 7 * kDay));
    EXPECT_EQ(StateOf(3, kStart + kDay - 10), State::Waiting);
    // Set forward a month: day 3 only, and day 4 a full day after collecting it.
    const int64_t later = kStart + 30 * kDay;
    EXPECT_EQ(StateOf(3, later), State::Ready);
    EXPECT_EQ(StateOf(4, later), State::Waiting);
    ASSERT_TRUE(Collect(3, later));
    EXPECT_EQ(StateOf(4, later + 60), State::Waiting);
    EXPECT_EQ(StateOf(4, later + kDay), State::Ready);
}

TEST_F(DailyRewardTest, AnUnreadableTimeIsRepairedInsteadOfBlockingTheCycle) {
    DailyRewardSystem::SetUpCycle(store, kStart);
    store.SetString("day3Time", "Tuesday, 30 December");
    EXPECT_EQ(StateOf(3, kStart + 5 * kDay), State::Unavailable);
    DailyRewardSystem::SetUpCycle(store, kStart + kDay);
    EXPECT_EQ(store.GetString("day3Time", ""), WallClock::ToIso8601(kStart + 2 * kDay));
}

TEST_F(DailyRewardTest, EachRewardIsPaidAndSavedOnce) {
    GameData::cash = 0;
    for (int day = 1; day <= 7; ++day) DailyRewardSystem::Pay(day, GameBus());
    EXPECT_EQ(GameData::cash, 5000 + 10000 + 20000 + 40000 + 80000);
    EXPECT_TRUE(SavedCash(GameData::cash));
    const std::string saved = SavedText();
    EXPECT_NE(saved.find("ShopItem16"), std::string::npos);
    EXPECT_NE(saved.find("ShopItem17"), std::string::npos);
    // A weapon owned already is not added twice.
    DailyRewardSystem::Pay(2, GameBus());
    EXPECT_EQ(std::count(GameData::boughtShopItems.begin(), GameData::boughtShopItems.end(), "ShopItem16"), 1);
}

TEST(DailyRewardCountdown, ShowsWholeHoursMinutesAndSecondsWithoutPadding) {
    EXPECT_EQ(DailyRewardSystem::CountdownText(3600 + 5 * 60 + 3), "1:5:3");
    EXPECT_EQ(DailyRewardSystem::CountdownText(30 * 3600), "30:0:0");
    EXPECT_EQ(DailyRewardSystem::CountdownText(-4), "0:0:0");
}

}  // namespace
}  // namespace rv::test


namespace rv::test {
namespace {

TEST_F(DailyRewardTest, TheBonusTimerPaysATicketForEachWholeDayAwayAndNeverRunsBackwards) {
    EXPECT_EQ(DailyBonus::Launch(store, kStart), 0);
    EXPECT_EQ(store.GetString("lastPlayed", ""), WallClock::ToIso8601(kStart));
    EXPECT_EQ(store.GetString("nextDate", ""), WallClock::ToIso8601(kStart + kDay));
    EXPECT_EQ(store.GetString("giveBonus", ""), "false");
    EXPECT_EQ(DailyBonus::Launch(store, kStart + 2 * kDay + 3600), 2);
    EXPECT_EQ(store.GetInt("Tickets", 0), 2);
    EXPECT_EQ(store.GetString("giveBonus", ""), "true");
    EXPECT_EQ(DailyBonus::Launch(store, kStart + 2 * kDay + 7200), 0);
    // Set back ten days and forward again: nothing new.
    EXPECT_EQ(DailyBonus::Launch(store, kStart - 8 * kDay), 0);
    EXPECT_EQ(DailyBonus::Launch(store, kStart + 2 * kDay + 9000), 0);
    EXPECT_EQ(store.GetInt("Tickets", 0), 2);
}

}  // namespace
}  // namespace rv::test
