// The economy applies and saves each stock change exactly once, however many counters are open,
// and the counters only show what it applied.
#include "progress/Economy.h"

#include <gtest/gtest.h>

#include "core/EventStringEnum.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "progress/ShopFixture.h"
#include "support/FrameRunner.h"
#include "support/PanelFakes.h"
#include "support/ScopedPart.h"
#include "ui/CashManager.h"

namespace rv::test {
namespace {

class EconomyTest : public ShopTest {
protected:
    // Builds the smallest counter the tests can read: a root object, one "Group" child per value,
    // and a text under each group with the name the counter expects. The CashManager goes on last,
    // when its texts already exist.
    CashManager* Display(const std::string& aName) {
        SceneObject* root = world.CreateObject(aName);
        for (const char* value : {"CashValue", "GrenValue", "HealValue"})
            world.CreateObject(value, world.CreateObject("Group", root))->AddComponent<Text>();
        return root->AddComponent<CashManager>();
    }
    static std::string Shown(CashManager& aDisplay) { return aDisplay.cashValue->text; }
};

// The refill a level gives is stored: the shop's counter and the HUD count the same grenades.
TEST_F(EconomyTest, ALevelStartsWithAtLeastFiveGrenadesAndEveryCounterShowsThem) {
    const std::pair<int, int> cases[] = {{0, 5}, {1, 5}, {4, 5}, {5, 5}, {6, 6}, {15, 15}};
    // The refill raises a stock to 5 and never lowers it: 4 becomes 5, 6 stays 6. Both the
    // returned number and the stored one are checked, since a refill that was only shown would
    // leave the archive behind.
    for (const auto& [stored, expected] : cases) {
        ArchiveData::GetInstance().SetGrenadeNum(stored);
        EXPECT_EQ(Economy::TopUpGrenades(), expected) << stored;
        EXPECT_EQ(ArchiveData::GetInstance().GetGrenadeNum(), expected) << stored;
    }
    ArchiveData::GetInstance().SetGrenadeNum(1);  // a fresh save
    // TopUpGrenades is not called here, so the step from 1 to 5 has to come from opening a counter
    // and running a frame.
    CashManager* shop = Display("ShopCounter");
    RunFrames(world, 1);
    EXPECT_EQ(shop->grenValue->text, "5");
}

TEST_F(EconomyTest, EachChangeIsAppliedAndSavedOnceWithNoneOneOrTwoCountersOpen) {
    for (int displays : {0, 1, 2}) {
        SCOPED_TRACE(displays);
        std::vector<CashManager*> open;
        for (int k = 0; k < displays; ++k) open.push_back(Display("Counter" + std::to_string(k)));
        // The frame runs before the stocks are set because an opening counter refills grenades.
        // Set earlier, the 2 would become 5 and the expected 12 would be 15.
        RunFrames(world, 1);
        GameData::cash = 1000;
        ArchiveData::GetInstance().SetGrenadeNum(2);
        ArchiveData::GetInstance().SetHealthNum(3);
        const int version = ArchiveData::GetInstance().GetLocalSavedVersion();

        // The expected results are 1000 - 400 = 600, 2 + 10 = 12 and 3 + 10 = 13. If each open
        // counter applied the change itself, two of them would leave 200, 22 and 23, and none
        // would leave the stocks untouched.
        GameBus().TriggerEvent(EventStringEnum::OnMoneyNumChanged, -400);
        GameBus().TriggerEvent(EventStringEnum::OnGrendaNumChanged, 10);
        GameBus().TriggerEvent(EventStringEnum::OnHealthNumChanged, 10);

        EXPECT_EQ(GameData::cash, 600);
        EXPECT_EQ(ArchiveData::GetInstance().GetGrenadeNum(), 12);
        EXPECT_EQ(ArchiveData::GetInstance().GetHealthNum(), 13);
        EXPECT_TRUE(SavedCash(600)) << SavedText();
        // One save per change, each raising the version the cloud sync compares.
        EXPECT_EQ(ArchiveData::GetInstance().GetLocalSavedVersion(), version + 3);
        EXPECT_EQ(economy->displayCount(), static_cast<size_t>(displays));

        // The cash needs the longest count: 400 / 50 is 8 a frame, so 50 frames. Sixty leave a
        // margin before the texts are compared.
        RunFrames(world, 60);
        for (CashManager* d : open) {
            EXPECT_EQ(Shown(*d), "600");
            EXPECT_EQ(d->grenValue->text, "12");
            EXPECT_EQ(d->healValue->text, "13");
        }
        // Destroyed counters must leave the economy's list, or the next pass would start with a
        // wrong displayCount.
        for (CashManager* d : open) world.Destroy(d->gameObject());
        RunFrames(world, 1);
        EXPECT_EQ(economy->displayCount(), 0u);
    }
}

TEST_F(EconomyTest, ACounterCountsUpFromTheOldValueAndAClosedOneIsNotTold) {
    GameData::cash = 12000;
    CashManager* shown = Display("Shown");
    CashManager* closed = Display("Closed");
    RunFrames(world, 1);
    closed->gameObject()->SetActive(false);
    EXPECT_EQ(Shown(*shown), "12,000");

    GameBus().TriggerEvent(EventStringEnum::OnMoneyNumChanged, 5000);
    // The stock changes at once, inside the event. Only the number on screen lags behind, which is
    // why cash is already 17000 while the counter is still counting.
    EXPECT_EQ(GameData::cash, 17000);
    EXPECT_TRUE(shown->counting(Economy::Stock::Cash));
    RunFrames(world, 1);
    EXPECT_EQ(shown->shown(Economy::Stock::Cash), 12100);  // 5000 / 50 a frame
    RunFrames(world, 60);
    EXPECT_EQ(Shown(*shown), "17,000");
    EXPECT_FALSE(shown->counting(Economy::Stock::Cash));

    closed->gameObject()->SetActive(true);  // opening shows the stock as it is now
    // No frame runs between the activation and this check, so the text has to be refreshed by the
    // activation itself and without counting.
    EXPECT_EQ(Shown(*closed), "17,000");

    // A small spend counts down one a frame and ends on the new value.
    GameBus().TriggerEvent(EventStringEnum::OnMoneyNumChanged, -7);
    // A fiftieth of 7 is 0 in whole numbers, so the step needs a minimum of one or the counter
    // would never arrive. Seven frames are exactly enough for 17,000 to reach 16,993.
    RunFrames(world, 7);
    EXPECT_EQ(Shown(*shown), "16,993");
    EXPECT_FALSE(shown->counting(Economy::Stock::Cash));
}

TEST_F(EconomyTest, CountsStayWithinRangeAndTipsOnlyForGains) {
    FakeTips tipBox;
    ScopedPart<TipDisplay> installed(Economy::tips, tipBox);
    // A reference, so tips added by the later changes are seen in the final comparison.
    const std::vector<std::string>& tips = tipBox.shown;
    GameData::cash = 100;
    ArchiveData::GetInstance().SetGrenadeNum(1);
    economy->Apply(Economy::Stock::Cash, -500);
    EXPECT_EQ(GameData::cash, 0);
    economy->Apply(Economy::Stock::Grenades, -5);
    EXPECT_EQ(ArchiveData::GetInstance().GetGrenadeNum(), 0);
    // Only 647 more fit below the largest int. The sum has to be held at that limit instead of
    // wrapping to a negative number, while the tip still names the full 1000.
    GameData::cash = 2147483000;
    economy->Apply(Economy::Stock::Cash, 1000);
    EXPECT_EQ(GameData::cash, 2147483647);
    economy->Apply(Economy::Stock::Cash, 250);
    economy->Apply(Economy::Stock::Grenades, 10);
    economy->Apply(Economy::Stock::MedicalKits, 10);
    // A change of zero reports an amount of 0 and adds no tip. The two losses above add none
    // either, so four tips remain.
    Economy::Change none = economy->Apply(Economy::Stock::Cash, 0);
    EXPECT_EQ(none.amount, 0);
    EXPECT_EQ(tips, (std::vector<std::string>{"+ 1000!!!", "+ 250!!!", "+ 10 Grenades!!!", "+ 10 Supplies!!!"}));
}

TEST_F(EconomyTest, ARestoreRedisplaysWithoutChangingOrSaving) {
    CashManager* display = Display("Counter");
    RunFrames(world, 1);
    GameData::cash = 4321;  // as a cloud restore leaves it
    // With the saved key gone, any save made during the reset event would show up in SavedText.
    store.DeleteKey(UserData::kSaveKey);
    GameBus().TriggerEvent(EventStringEnum::OnMoneyResetChanged);
    EXPECT_EQ(Shown(*display), "4,321");
    EXPECT_FALSE(display->counting(Economy::Stock::Cash));
    EXPECT_EQ(SavedText(), "");
}

TEST_F(EconomyTest, WithoutTheStoreConsumablesAreRefusedAndSaid) {
    ArchiveData::Unbind();
    std::vector<std::string> errors;
    // The sink writes to a local vector by reference, so it is removed before that vector goes out
    // of scope.
    int sink = Log::AddSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) errors.push_back(line);
    });
    Economy::Change c = economy->Apply(Economy::Stock::Grenades, 10);
    Log::RemoveSink(sink);
    EXPECT_EQ(c.amount, 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("[Economy] No preference store"), std::string::npos);
    ArchiveData::Bind(store, random);
}

}  // namespace
}  // namespace rv::test
