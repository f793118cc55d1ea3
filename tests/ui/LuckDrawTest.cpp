/*
 * Checks the rules of the prize draw without turning a wheel: which slot may be drawn, how many
 * draws a day allows, what a prize pays and what a video draw does with and without an advert
 * service. Slots are bare objects with a weight and a gift, and the choice among them takes a
 * seeded random source, so its results repeat. The daily limits are worked out from the preference
 * store and a time passed in by the test, which lets it step over days and set the clock back.
 * Payouts land in the game's shared state, where they are read back.
 */
#include <map>

#include "core/InterfaceLinks.h"
#include "platform/time/WallClock.h"
#include "support/ScopedPart.h"
#include "support/AdvertFakes.h"
#include "platform/ui/Text.h"
#include "ui/PanelTools.h"
#include "progress/ShopFixture.h"
#include "ui/LuckDraw.h"
#include "ui/LuckDrawItem.h"
#include "ui/LuckDrawPlane.h"

namespace rv::test {
namespace {

constexpr int64_t kDay = WallClock::kDay;
// 2026-12-31T10:00:00Z, a day before the month and the year change.
constexpr int64_t kNewYearsEve = 1798711200;

class LuckDrawTest : public ShopTest {
protected:
    // The tests give each slot the number of its position in the list, so the index ChoosePrize
    // returns can be read as the slot's number.
    LuckDrawItem* Slot(int anIndex, int aWeight, SignInGiftType aType = SignInGiftType::Coin, const std::string& aWeapon = "") {
        LuckDrawItem* item = world.CreateObject(Str("Item", anIndex))->AddComponent<LuckDrawItem>();
        item->itemIndex = anIndex;
        item->drawWeight = aWeight;
        item->giftType = aType;
        item->_rewardWeaponItem = aWeapon;
        return item;
    }
    // Built without a time function, since the tests pass the time to each call.
    WallClock clock{nullptr, 0};
};

// The weights add up to 10, so 10000 draws should give about 1000, 3000, 0 and 6000 hits. The
// margins are some five standard deviations wide, the first being 30 hits.
TEST_F(LuckDrawTest, PrizesComeUpInProportionToTheirWeights) {
    std::vector<LuckDrawItem*> items = {Slot(0, 1), Slot(1, 3), Slot(2, 0), Slot(3, 6)};
    Random seeded(42);
    std::map<size_t, int> hits;
    // ChoosePrize returns an optional, which may be dereferenced here because some weights are
    // above 0.
    for (int k = 0; k < 10000; ++k) ++hits[*LuckDraw::ChoosePrize(items, seeded)];
    EXPECT_EQ(hits.count(2), 0u);
    EXPECT_NEAR(hits[0], 1000, 150);
    EXPECT_NEAR(hits[1], 3000, 250);
    EXPECT_NEAR(hits[3], 6000, 250);
}

// By weight the gun would win five draws in six; as it is owned, slot 1 must win all 200. With
// that slot's weight at 0 nothing is left, and the result is empty, as it is for an empty list.
TEST_F(LuckDrawTest, AnOwnedGunIsNeverDrawnAndNothingToWinRefusesTheDraw) {
    GameData::boughtShopItems = {"ShopItem1", "ShopItem18"};
    std::vector<LuckDrawItem*> items = {Slot(0, 5, SignInGiftType::Gun, "ShopItem18"), Slot(1, 1)};
    Random seeded(3);
    for (int k = 0; k < 200; ++k) EXPECT_EQ(LuckDraw::ChoosePrize(items, seeded), 1u);
    items[1]->drawWeight = 0;
    EXPECT_FALSE(LuckDraw::ChoosePrize(items, seeded).has_value());
    EXPECT_FALSE(LuckDraw::ChoosePrize({}, seeded).has_value());
}

// The three days are 31 December, 1 January and 2 January, so the limits must renew across a
// change of month and year.
TEST_F(LuckDrawTest, OneFreeDrawADayThenThreeVideoDrawsWhichComeBackTheNextDay) {
    int64_t now = kNewYearsEve;
    for (int day = 0; day < 3; ++day, now += kDay) {
        ASSERT_TRUE(LuckDrawPlane::IsCanFreeLuckDrawToday(store, clock, now)) << day;
        LuckDrawPlane::UseFreeDraw(store, clock, now);
        EXPECT_FALSE(LuckDrawPlane::IsCanFreeLuckDrawToday(store, clock, now + 60));
        for (int video = 0; video < 3; ++video) {
            ASSERT_TRUE(LuckDrawPlane::IsCanWatchMovieToday(store, clock, now)) << day << " " << video;
            LuckDrawPlane::UseVideoDraw(store, clock, now);
        }
        EXPECT_FALSE(LuckDrawPlane::IsCanWatchMovieToday(store, clock, now)) << day;
    }
    // The last draw was at 10:00 on 2 January, yet the countdown ends at the next midnight and not
    // 24 hours later.
    EXPECT_EQ(store.GetString(LuckDrawPlane::kFreeDateKey, ""), "2027-01-02");
    // The countdown ends when the free draw comes back: midnight.
    EXPECT_EQ(store.GetString("WatchMovieDayTime", ""), "2027-01-03T00:00:00Z");
}

TEST_F(LuckDrawTest, ClockChangesGiveNoExtraDraws) {
    LuckDrawPlane::UseFreeDraw(store, clock, kNewYearsEve);
    // The same day of the next month is another day.
    EXPECT_TRUE(LuckDrawPlane::IsCanFreeLuckDrawToday(store, clock, kNewYearsEve + 31 * kDay));
    // Set back: no free draw and no video draws until the clock reaches that date again.
    EXPECT_FALSE(LuckDrawPlane::IsCanFreeLuckDrawToday(store, clock, kNewYearsEve - kDay));
    // No video draw has been used in this store; the free draw's later date alone blocks them.
    EXPECT_FALSE(LuckDrawPlane::IsCanWatchMovieToday(store, clock, kNewYearsEve - kDay));
}

// With no full date stored, the day number decides: 31 matches 31 December, and a day later the
// number is 1.
TEST_F(LuckDrawTest, AnOlderSaveWithOnlyTheDayOfTheMonthStillWorks) {
    store.SetInt("FreeLuckDrawDay", 31);
    EXPECT_FALSE(LuckDrawPlane::IsCanFreeLuckDrawToday(store, clock, kNewYearsEve));
    EXPECT_TRUE(LuckDrawPlane::IsCanFreeLuckDrawToday(store, clock, kNewYearsEve + kDay));
}

// Cash goes from 100 to 600, grenades from 1 to 4 and medical bags from 1 to 3, while the
// Character prize changes none of them. A gun with a weapon name adds no cash despite its 20000;
// without one, its 700 brings cash to 1300.
TEST_F(LuckDrawTest, EachPrizeKindIsPaidAndSavedOnce) {
    GameData::cash = 100;
    ArchiveData& archive = ArchiveData::GetInstance();
    archive.SetGrenadeNum(1);
    archive.SetHealthNum(1);
    LuckDrawPlane::RecieveDayReward(SignInGiftType::Coin, 500, "");
    LuckDrawPlane::RecieveDayReward(SignInGiftType::Grenade, 3, "");
    LuckDrawPlane::RecieveDayReward(SignInGiftType::MedicalBag, 2, "");
    LuckDrawPlane::RecieveDayReward(SignInGiftType::Character, 9, "");
    EXPECT_EQ(GameData::cash, 600);
    EXPECT_EQ(archive.GetGrenadeNum(), 4);
    EXPECT_EQ(archive.GetHealthNum(), 3);
    LuckDrawPlane::RecieveDayReward(SignInGiftType::Gun, 20000, "ShopItem18");
    EXPECT_NE(SavedText().find("ShopItem18"), std::string::npos);
    EXPECT_EQ(GameData::cash, 600);
    // A gun slot with no weapon pays its amount as cash.
    LuckDrawPlane::RecieveDayReward(SignInGiftType::Gun, 700, "");
    EXPECT_EQ(GameData::cash, 1300);
    EXPECT_TRUE(SavedCash(1300));
}

TEST_F(LuckDrawTest, AVideoDrawWithoutTheAdvertServiceSaysSoOnScreen) {
    SceneObject* screen = world.CreateObject("LuckDrawPanel");
    world.CreateObject("Text_Content", screen)->AddComponent<Text>();
    LuckDrawPlane* plane = screen->AddComponent<LuckDrawPlane>();
    InterfaceLinks::ResetToDefaults();
    bool drawn = false;
    plane->RequestDrawVideo([&] { drawn = true; });
    EXPECT_FALSE(drawn);
    EXPECT_EQ(PanelTools::GetText(*plane, "Text_Content"), LuckDrawPlane::kNoVideoService);
    test::FakeAdverts adverts;
    adverts.videoLoaded = true;
    adverts.answerAtOnce = true;
    // The fake is declared first, so it outlives this installation. It answers at once, which is
    // why the callback has run by the next check without a frame.
    test::ScopedPart<AdvertServices> installed(InterfaceLinks::adverts, adverts);
    plane->RequestDrawVideo([&] { drawn = true; });
    EXPECT_TRUE(drawn);
    InterfaceLinks::ResetToDefaults();
}

}  // namespace
}  // namespace rv::test
