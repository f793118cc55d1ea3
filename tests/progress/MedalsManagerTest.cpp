/*
 * Checks how reports become medal progress, when an award is shown, and which medal content is
 * refused. A report enters through UpdateMedal or the static Report and ends in the counters of
 * GameData::medalProgression; reaching the target also puts the medal's number in the fake
 * pop-up's list. The fixture works through shared statics, so SetUp fills the targets and counters
 * before it creates the manager, then sets the script references and the pop-up pointer, and
 * TearDown clears them. The content check at the end runs on a dictionary of its own, without the
 * fixture.
 */
#include "progress/MedalsManager.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/GameStatics.h"
#include "core/Data.h"
#include "core/DicEntry.h"
#include "core/Dictionary.h"
#include "core/GameData.h"
#include "core/Scripts.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "support/PanelFakes.h"

namespace rv {
namespace {

// Ten medals whose targets are 3 except the money medal's 10000; progress starts at 0; an
// interface component stands in for the award pop-up, which records what it was asked to show.
class MedalsManagerTest : public ::testing::Test {
protected:
    // Also called by hand for each row of the table test, so it replaces every shared object
    // instead of relying on a fresh fixture. The world is kept, and manager always points at the
    // newest one.
    void SetUp() override {
        GameStatics::ResetToDefaults();
        Data::Shared = std::make_shared<Dictionary>();
        auto medals = std::make_shared<Dictionary>();
        GameData::medalProgression = std::make_shared<Dictionary>();
        for (int n = 1; n <= 10; ++n) {
            auto medal = std::make_shared<Dictionary>();
            // The cast matters: a target has to be stored as an integer entry, and a float is
            // reported as a content fault by the check at the end.
            medal->Set("Data", DicEntry(int32_t(n == 10 ? 10000 : 3)));
            medals->Set("Medal" + std::to_string(n), DicEntry(medal));
            GameData::medalProgression->Set("Medal" + std::to_string(n), DicEntry(int32_t(0)));
        }
        Data::Shared->Set("Medals", DicEntry(medals));
        manager = world.CreateObject("MedalsManager")->AddComponent<MedalsManager>();
        Scripts::medalsManager = Ref<Component>(manager);
        Scripts::interfaceScript = Ref<Component>(world.CreateObject("Interface")->AddComponent<MedalsManager>());
        // The list belongs to popUps, which lives as long as the fixture, so awards of an earlier
        // row have to be cleared here.
        shown.clear();
        MedalsBaseManager::achievements = &popUps;
    }
    void TearDown() override {
        MedalsBaseManager::achievements = nullptr;
        GameStatics::ResetToDefaults();
    }

    World world;
    MedalsManager* manager = nullptr;
    test::FakeAchievements popUps;
    // Refers to the fake's own list and is therefore declared after popUps.
    std::vector<int32_t>& shown = popUps.shown;
};

TEST_F(MedalsManagerTest, ReportsFollowEachMedalsRule) {
    struct Case {
        const char* what;
        int32_t medal;
        std::vector<int32_t> reports;
        int32_t stored;
        int awards;
    };
    // Ordinary medals add reports up within 0 and the target: 1 - 5 gives 0, and 2 - 1 + 2 gives
    // 3, which awards. Medal 10 keeps the larger total instead, so 5000 then 3000 stays 5000 and
    // not 8000, and 25000 is cut to 10000. Reports after the target neither raise the count nor
    // award again.
    const Case cases[] = {
        {"counting adds up", 6, {1, 1}, 2, 0},
        {"capped at the target and awarded once", 6, {5, 1, 1}, 3, 1},
        {"exactly the target awards", 3, {1, 1, 1}, 3, 1},
        {"money keeps the larger total", 10, {5000, 3000}, 5000, 0},
        {"money capped at its target", 10, {2000, 25000, 100}, 10000, 1},
        {"a negative report never goes below 0", 4, {1, -5}, 0, 0},
        {"a negative report lowers only to 0, then counts again", 4, {2, -1, 2}, 3, 1},
        {"a negative money report keeps the total", 10, {-50}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        for (int32_t value : c.reports) manager->UpdateMedal(c.medal, value);
        EXPECT_EQ(manager->GetMedalProgressInt(c.medal), c.stored);
        EXPECT_EQ(static_cast<int>(shown.size()), c.awards);
        // Read from the dictionary as well as through the manager, because the dictionary is what
        // other code reads and saves.
        EXPECT_EQ(GameData::medalProgression->Get("Medal" + std::to_string(c.medal)).i(), c.stored);
        TearDown();
    }
}

TEST_F(MedalsManagerTest, AnObtainedMedalChangesNoMoreAndItsTextShowsTheTarget) {
    LogCapture log;
    manager->UpdateMedal(MedalsManager::Medal::POSTMAN, 3);
    EXPECT_TRUE(manager->IsMedalObtained(8));
    EXPECT_TRUE(log.Contains("[MedalsBaseManager] Trying to notify InterfaceScript! Medal: 8"));
    // Once obtained, a medal is frozen. If the -2 counted, the progress would drop to 1, and
    // climbing back to the target could award it a second time.
    manager->UpdateMedal(8, -2);
    manager->UpdateMedal(8, 1);
    EXPECT_EQ(manager->GetMedalProgressInt(8), 3);
    EXPECT_EQ(manager->GetMedalProgression(8), "3/3");
    EXPECT_EQ(manager->GetMedalProgression(10), "0/10000");
    EXPECT_EQ(shown, std::vector<int32_t>{8});
}

TEST_F(MedalsManagerTest, RestoreReplacesTheProgressWithinTheLimitsAndAnnouncesNothing) {
    // Start values are chosen so that the usual rules would give other results: adding would make
    // medal 6 hold 3, and keeping the larger would leave medal 10 at 5000.
    manager->UpdateMedal(6, 2);
    manager->UpdateMedal(10, 5000);
    manager->UpdateMedal(6, 1, MedalsBaseManager::Update::Restore);
    manager->UpdateMedal(10, 3000, MedalsBaseManager::Update::Restore);
    EXPECT_EQ(manager->GetMedalProgressInt(6), 1);      // replaced, not added
    EXPECT_EQ(manager->GetMedalProgressInt(10), 3000);  // replaced, not the larger
    // A restored 7 is cut to the target of 3 and -4 is raised to 0. Medal 2 now stands at its
    // target, yet no pop-up may appear, since a restore repeats something already earned.
    manager->UpdateMedal(2, 7, MedalsBaseManager::Update::Restore);
    manager->UpdateMedal(3, -4, MedalsBaseManager::Update::Restore);
    EXPECT_EQ(manager->GetMedalProgressInt(2), 3);
    EXPECT_EQ(manager->GetMedalProgressInt(3), 0);
    EXPECT_TRUE(shown.empty());
}

TEST_F(MedalsManagerTest, WithoutInterfaceTheAwardIsLoggedAndBadReportsAreRefused) {
    // The pop-up pointer is still set, so it is the missing interface alone that suppresses the
    // award. The progress must count all the same.
    Scripts::interfaceScript.reset();
    LogCapture log;
    manager->UpdateMedal(1, 3);
    EXPECT_TRUE(manager->IsMedalObtained(1));
    EXPECT_TRUE(log.Contains("[MedalsBaseManager] InterfaceScript not existent while awarding medal"));
    EXPECT_TRUE(shown.empty());

    // Numbers on either side of 1 to 10 are refused with one log line each, and no counter is
    // created for them.
    manager->UpdateMedal(11, 1);
    manager->UpdateMedal(0, 1);
    EXPECT_EQ(log.Count("There is no medal"), 2);
    EXPECT_FALSE(GameData::medalProgression->ContainsKey("Medal11"));
    // Caught by hand so that the message can be compared too.
    try {
        manager->UpdateMedal(1, std::string("5"));
        FAIL() << "a string report must raise";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "UpdateMedal called with string value must be handled by child!");
    }
}

TEST_F(MedalsManagerTest, AnOldSaveWithoutACounterStartsItAtZero) {
    // Covers two damaged saves: a counter that is missing and one that holds a text. Both count as
    // 0, so reports of 1 and 2 leave 1 and 2, and the text is replaced by a number.
    GameData::medalProgression->Remove("Medal5");
    GameData::medalProgression->Set("Medal7", DicEntry("broken"));
    EXPECT_EQ(manager->GetMedalProgressInt(5), 0);
    MedalsBaseManager::Report(5, 1);
    MedalsBaseManager::Report(7, 2);
    EXPECT_EQ(GameData::medalProgression->Get("Medal5").i(), 1);
    EXPECT_EQ(GameData::medalProgression->Get("Medal7").i(), 2);
}

}  // namespace
}  // namespace rv

namespace rv {
namespace {

TEST(MedalsContent, EveryMedalNeedsATargetOfAtLeastOne) {
    Dictionary shared;
    auto medals = std::make_shared<Dictionary>();
    for (int n = 1; n <= 10; ++n) {
        auto medal = std::make_shared<Dictionary>();
        // Three faults are planted: medal 4 has a target of 0, medal 7 a float, and medal 9 is
        // absent. The last two give the same message, and the faults come in the order of the
        // medal numbers.
        if (n == 4) medal->Set("Data", DicEntry(int32_t(0)));
        else if (n == 7) medal->Set("Data", DicEntry(2.5f));
        else medal->Set("Data", DicEntry(int32_t(n)));
        if (n != 9) medals->Set("Medal" + std::to_string(n), DicEntry(medal));
    }
    shared.Set("Medals", DicEntry(medals));
    std::vector<std::string> faults;
    MedalsBaseManager::CheckContent(shared, "Shared.txt", faults);
    // An ASSERT, because the lines below index the list.
    ASSERT_EQ(faults.size(), 3u);
    EXPECT_EQ(faults[0], "Shared.txt section Medals: \"Medal4\" has the target 0; it must be at least 1");
    EXPECT_EQ(faults[1], "Shared.txt section Medals: \"Medal7\" needs an INT \"Data\" target");
    EXPECT_EQ(faults[2], "Shared.txt section Medals: \"Medal9\" needs an INT \"Data\" target");
}

}  // namespace
}  // namespace rv
