// The cloud copy of the progress: the text it is built as, the checks a downloaded copy must
// pass whole, and the merge, case by case.
#include "progress/GamePlayData.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/GameStatics.h"
#include "core/ArchiveData.h"
#include "core/Data.h"
#include "core/Dictionary.h"
#include "core/GameData.h"
#include "core/PlayerName.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/TempFolder.h"
#include "progress/ShopFixture.h"
#include "support/PanelFakes.h"
#include "support/ScopedPart.h"

namespace rv {
namespace {

using Json = nlohmann::ordered_json;
using Result = GamePlayData::MergeResult;

class GamePlayDataTest : public ::testing::Test {
protected:
    // The table tests also call SetUp and TearDown by hand for each row, on top of the calls the
    // test framework makes. Both therefore have to work when run several times in a row.
    void SetUp() override {
        Log::SetConsole(false);
        test::LoadShippedData();
        ArchiveData::Bind(store, random);
        archive().SetSelfName("Local");
    }
    void TearDown() override {
        GamePlayData::missionListener = nullptr;
        ArchiveData::Unbind();
        GameStatics::ResetToDefaults();
        Log::SetConsole(true);
    }
    static ArchiveData& archive() { return ArchiveData::GetInstance(); }
    // Searches the whole list because purchases are kept as a plain vector of names, which may
    // hold the same item twice.
    static bool Owns(const std::string& item) {
        const auto& owned = GameData::boughtShopItems;
        return std::find(owned.begin(), owned.end(), item) != owned.end();
    }
    static int Medal(int k) { return GameData::medalProgression->Get("Medal" + std::to_string(k)).i(); }
    static void SetMedal(int k, int v) { GameData::medalProgression->Set("Medal" + std::to_string(k), DicEntry(v)); }
    // A well-formed copy from another device.
    static Json Cloud(int version) {
        // Every value differs from what the tests set locally, so it is clear which side won.
        // Character n of "Weapon" stands for ShopItem n, here items 1 and 25. "MissionProgress" is
        // a text inside the JSON whose members are separated by dots instead of commas, the form
        // in which GameData::missionProgress also holds it.
        return Json{{"SavedDataVersion", version},
                    {"Weapon", "10000000000000000000000010000"},
                    {"PlayerMapLevel", 4},
                    {"PlayerMoney", 9000},
                    {"HighScore", 7000},
                    {"KillNum", 55},
                    {"GrendeNum", 8},
                    {"HealthNum", 3},
                    {"HeadIndex", 6},
                    {"PlayerName", "Cloudy"},
                    {"IsUnlockAllWeapons", 0},
                    {"MissionProgress",
                     "{\"Mission1\":{\"completed\":true.\"totalTime\":40.\"totalScore\":80.\"hiddenPackage\":false}."
                     "\"Mission2\":{\"completed\":true.\"totalTime\":90.\"totalScore\":300.\"hiddenPackage\":true}}"},
                    {"AchievementString", "1,5,0,0,0,0,0,0,0,0"}};
    }

    TempFolder folder{"gameplaydata"};
    PreferenceStore store{folder.File("prefs.sqlite")};
    Random random{3};
};

TEST_F(GamePlayDataTest, TheTextHoldsEveryMemberInOrderAndSurvivesAnyName) {
    // The quotes, the backslash and the two-byte letter would break a text put together without
    // escaping.
    archive().SetSelfName("Zoë \"the\" \\ best");
    GameData::boughtShopItems = {"ShopItem1", "ShopItem12", "ShopItem12"};
    const std::string text = GamePlayData::BuildCloudText(0);
    Json parsed = Json::parse(text);
    std::vector<std::string> keys;
    for (const auto& [key, value] : parsed.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"SavedDataVersion", "Weapon", "PlayerMapLevel", "PlayerMoney", "HighScore",
                                              "KillNum", "GrendeNum", "HealthNum", "HeadIndex", "PlayerName",
                                              "IsUnlockAllWeapons", "MissionProgress", "AchievementString"}));
    EXPECT_EQ(parsed["SavedDataVersion"], 1) << "written as at least 1";
    EXPECT_EQ(parsed["PlayerName"], "Zoë \"the\" \\ best");
    // Items 1 and 12 set the first and twelfth characters. The second ShopItem12 sets the same
    // character again and changes nothing.
    EXPECT_EQ(parsed["Weapon"].get<std::string>().substr(0, 12), "100000000001");
    EXPECT_EQ(parsed["IsUnlockAllWeapons"], 0) << "a list of three holding a repeat owns two items";
    std::string why;
    EXPECT_TRUE(GamePlayData::ParseCloudText(text, why)) << why;

    // The added repeats make the list long while it still holds two different items, so the flag
    // has to be worked out from distinct items and not from the length of the list.
    for (int i = 1; i <= 28; ++i) GameData::boughtShopItems.push_back("ShopItem1");
    EXPECT_EQ(Json::parse(GamePlayData::BuildCloudText(1))["IsUnlockAllWeapons"], 0) << "29 entries, not 29 items";
    GameData::boughtShopItems.clear();
    for (int i = 1; i <= 29; ++i) GameData::boughtShopItems.push_back("ShopItem" + std::to_string(i));
    EXPECT_EQ(Json::parse(GamePlayData::BuildCloudText(1))["IsUnlockAllWeapons"], 1);
}

TEST_F(GamePlayDataTest, TheUploadRaisesTheVersion) {
    archive().SetLocalSavedVersion(4);
    // Building the upload text has a side effect: the stored version goes from 4 to 5, and the
    // text carries the new number. Calling it just to look at the text would make the local copy
    // seem newer than the cloud's.
    Json parsed = Json::parse(GamePlayData::GetUploadString());
    EXPECT_EQ(parsed["SavedDataVersion"], 5);
    EXPECT_EQ(archive().GetLocalSavedVersion(), 5);
}

TEST_F(GamePlayDataTest, MergeTable) {
    // The first four members set up the row. The rest is what must be found after the merge, where
    // unlocked and ownsItem25 show whether the cloud's progress was merged in.
    struct Case {
        const char* name;
        int localVersion;
        bool pending;
        Json cloud;
        Result result;
        int version, cash, unlocked;
        bool ownsItem25;
    };
    // The broken copies all carry version 9 against a local 0. By version alone they would be
    // taken, so a rejection can only come from the content check.
    Json missing = Cloud(9);
    missing.erase("KillNum");
    Json negative = Cloud(9);
    negative["PlayerMoney"] = -50;
    Json farMission = Cloud(9);
    farMission["PlayerMapLevel"] = 999;
    Json badMedals = Cloud(9);
    badMedals["AchievementString"] = "1,2,3";
    Json badMissions = Cloud(9);
    badMissions["MissionProgress"] = "{\"Mission77\":{}}";
    Json textCash = Cloud(9);
    textCash["PlayerMoney"] = "lots";
    // The version decides who supplies the cash, while unlocked missions and purchases are merged
    // from both sides. With local 7 and cloud 4 the cash stays 500, yet the missions rise from 1
    // to 4 and item 25 is added. Equal versions do nothing unless local progress is still unsent.
    // An Upload result leaves the stored version as it was, since it is building the upload text
    // that raises it.
    const Case cases[] = {
        {"local 5, cloud 5: nothing", 5, false, Cloud(5), Result::Nothing, 5, 500, 1, false},
        {"fresh install 0, cloud 3: the cloud is taken", 0, false, Cloud(3), Result::AppliedCloud, 3, 9000, 4, true},
        {"cloud older: the local copy goes up", 7, false, Cloud(4), Result::Upload, 7, 500, 4, true},
        {"same version, local progress unsent: merged and sent", 5, true, Cloud(5), Result::Upload, 5, 500, 4, true},
        {"a member missing", 0, false, missing, Result::Rejected, 0, 500, 1, false},
        {"negative cash", 0, false, negative, Result::Rejected, 0, 500, 1, false},
        {"mission level 999", 0, false, farMission, Result::Rejected, 0, 500, 1, false},
        {"three medals of ten", 0, false, badMedals, Result::Rejected, 0, 500, 1, false},
        {"a mission that does not exist", 0, false, badMissions, Result::Rejected, 0, 500, 1, false},
        {"cash as a text", 0, false, textCash, Result::Rejected, 0, 500, 1, false},
        {"not JSON", 0, false, Json("{\"SavedDataVersion\": 3,"), Result::Rejected, 0, 500, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store outlives a row, so it is emptied before SetUp binds the archive to it again.
        // Otherwise the version, the name and the kills of one row would leak into the next.
        store.DeleteAll();
        SetUp();
        GameData::cash = 500;
        archive().SetLocalSavedVersion(c.localVersion);
        archive().SetCloudUploadPending(c.pending);
        // The row that is not JSON is held as a JSON string. It has to be taken out raw, because
        // dump() would add quotes and turn it into a valid JSON text.
        const std::string text = c.cloud.is_string() ? c.cloud.get<std::string>() : c.cloud.dump();
        EXPECT_EQ(GamePlayData::DealCloudData(text), c.result);
        EXPECT_EQ(archive().GetLocalSavedVersion(), c.version);
        EXPECT_EQ(GameData::cash, c.cash);
        EXPECT_EQ(GameData::unlockedMissions, c.unlocked);
        EXPECT_EQ(Owns("ShopItem25"), c.ownsItem25);
        // Name and kill count are members that no column covers. A copy applied piece by piece
        // before the fault was found would leave "Cloudy" or 55 here.
        if (c.result == Result::Rejected) {
            EXPECT_EQ(archive().GetSelfName(), "Local") << "a rejected copy changes nothing";
            EXPECT_EQ(archive().GetKillNum(), 0);
        }
        // Balances the SetUp at the top of the row. After the last row the framework's own
        // TearDown runs as well.
        TearDown();
    }
}

TEST_F(GamePlayDataTest, AnEmptyCloudAsksForAnUpload) {
    LogCapture log;
    EXPECT_EQ(GamePlayData::DealCloudData(""), Result::Upload);
    EXPECT_TRUE(log.Contains("[GamePlayData] resultData null"));
}

TEST_F(GamePlayDataTest, GrowingValuesOnlyGrowAndMedalsAreReplacedCapped) {
    // The local side is ahead in purchases, high score (9999 against 7000) and kills (80 against
    // 55), while its version is behind the cloud's 6. The merge therefore has to take the newer
    // cash and still ask for an upload.
    GameData::boughtShopItems = {"ShopItem1", "ShopItem12"};
    GameData::highscore = 9999;
    archive().SetKillNum(80);
    SetMedal(2, 3);  // cloud holds 5 of a target of 10
    SetMedal(3, 20);
    Json cloud = Cloud(6);
    // The larger count wins, up to the medal's target. Medal 1 gets 9 and is cut to 1, medal 2
    // goes from 3 to 5 and not to 8, and medal 3 keeps its 20 against the cloud's 7.
    cloud["AchievementString"] = "9,5,7,0,0,0,0,0,0,0";  // medal 1 has a target of 1
    EXPECT_EQ(GamePlayData::DealCloudData(cloud.dump()), Result::Upload) << "the local copy holds more";
    EXPECT_TRUE(Owns("ShopItem12")) << "a purchase the cloud lacks stays";
    EXPECT_TRUE(Owns("ShopItem25"));
    EXPECT_EQ(GameData::highscore, 9999);
    EXPECT_EQ(archive().GetKillNum(), 80);
    EXPECT_EQ(Medal(1), 1);
    EXPECT_EQ(Medal(2), 5) << "taken, not added to";
    EXPECT_EQ(Medal(3), 20);
    EXPECT_EQ(GameData::cash, 9000) << "the newer copy's cash";
    EXPECT_EQ(archive().GetSelfName(), "Cloudy");
    EXPECT_EQ(archive().GetSelfHeadSpriteIndex(), 6);

    // Merging the same copy again changes nothing more.
    archive().SetLocalSavedVersion(0);
    // Version 0 with nothing pending sends the second merge down the same path as the first. With
    // equal versions it would stop early and the checks below would prove nothing.
    archive().SetCloudUploadPending(false);
    GamePlayData::DealCloudData(cloud.dump());
    EXPECT_EQ(Medal(2), 5);
    EXPECT_EQ(std::count(GameData::boughtShopItems.begin(), GameData::boughtShopItems.end(), "ShopItem25"), 1);
}

TEST_F(GamePlayDataTest, MissionRecordsAreMergedKeepingTheBetter) {
    // Mission1 is better here in score (100 against 80) and in its package, but slower (50 against
    // 40). Mission3 exists only here and Mission2 only in the cloud, so the merged text must hold
    // three records.
    GameData::missionProgress =
        "{\"Mission1\":{\"completed\":true.\"totalTime\":50.\"totalScore\":100.\"hiddenPackage\":true}."
        "\"Mission3\":{\"completed\":false.\"totalTime\":0.\"totalScore\":0.\"hiddenPackage\":false}}";
    test::FakeMissionProgressListener listener;
    test::ScopedPart<MissionProgressListener> installed(GamePlayData::missionListener, listener);
    const int& reloads = listener.reloads;
    GamePlayData::DealCloudData(Cloud(2).dump());
    std::string text = GameData::missionProgress;
    // Turns the stored form into real JSON so that it can be parsed. This works because the
    // records hold whole numbers, so each dot is a separator. One character replaces another, so
    // the length stays that of the stored text and can be compared at the end.
    std::replace(text.begin(), text.end(), '.', ',');
    nlohmann::json merged = nlohmann::json::parse(text);
    ASSERT_EQ(merged.size(), 3u) << text;
    // The best value is picked member by member, so the merged record may be one that neither
    // device ever had: the score and package from here, the time from the cloud.
    EXPECT_EQ(merged["Mission1"]["totalScore"], 100);
    EXPECT_EQ(merged["Mission1"]["totalTime"], 40) << "the faster completed time";
    EXPECT_EQ(merged["Mission1"]["hiddenPackage"], true);
    EXPECT_EQ(merged["Mission2"]["totalScore"], 300);
    EXPECT_EQ(merged["Mission3"]["completed"], false);
    // The listener is told once for the whole merge, not once per mission.
    EXPECT_EQ(reloads, 1);
    // Reloading the same copy does not append the records a second time.
    archive().SetLocalSavedVersion(0);
    archive().SetCloudUploadPending(false);
    GamePlayData::DealCloudData(Cloud(2).dump());
    EXPECT_EQ(GameData::missionProgress.size(), text.size());
}

TEST_F(GamePlayDataTest, OwnershipStringsOnlyAdd) {
    // The first string is 13 characters long with a 1 at the end, which gives ShopItem13 even
    // though the rest of the list is missing. In the second row the flag alone grants everything,
    // sampled by two items.
    const struct {
        const char* name;
        std::string weapon;
        int unlockAll;
        std::vector<std::string> added;
    } cases[] = {
        {"a short string keeps the purchases it holds", "0000000000001", 0, {"ShopItem13"}},
        {"unlock all", "", 1, {"ShopItem2", "ShopItem29"}},
        {"empty adds nothing", "", 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store.DeleteAll();
        SetUp();
        // ShopItem7 is not marked in the first row's string, so it would vanish if the merge
        // replaced the list instead of adding to it.
        GameData::boughtShopItems = {"ShopItem1", "ShopItem7"};
        Json cloud = Cloud(3);
        cloud["Weapon"] = c.weapon;
        cloud["IsUnlockAllWeapons"] = c.unlockAll;
        GamePlayData::DealCloudData(cloud.dump());
        EXPECT_TRUE(Owns("ShopItem7"));
        for (const std::string& item : c.added) EXPECT_TRUE(Owns(item)) << item;
        // Owns can only show that an item is present. The size is what shows that nothing else was
        // added.
        if (c.added.empty()) {
            EXPECT_EQ(GameData::boughtShopItems.size(), 2u);
        }
        TearDown();
    }
}

TEST(PlayerNameTest, NameRules) {
    // Lengths are counted in characters, not bytes. A name of two characters gets three spaces
    // appended, and anything beyond 24 characters is cut, so 20 letters and five é keep four of
    // the é. The stray byte in the last row becomes the replacement character, which counts as the
    // third one, so no spaces are added.
    const struct {
        const char* name;
        std::string in, out;
    } cases[] = {
        {"empty", "", "Player"},
        {"2 characters", "Al", "Al   "},
        {"3 characters", "Ann", "Ann"},
        {"25 characters", "abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqrstuvwx"},
        {"multi-byte, cut at characters", std::string(20, 'a') + "ééééé", std::string(20, 'a') + "éééé"},
        {"2 multi-byte characters", "Zö", "Zö   "},
        {"emoji are one character each", "🎯🎯🎯🎯🎯🎯🎯🎯🎯🎯🎯🎯🎯🎯🎯🎯🎯🎯🎯🎯🎯🎯🎯🎯🎯", std::string("🎯🎯🎯🎯🎯🎯🎯🎯🎯🎯🎯🎯🎯🎯🎯🎯🎯🎯🎯🎯🎯🎯🎯🎯")},
        {"control characters dropped", "Bo\nb\t", "Bob"},
        {"broken UTF-8 repaired", "Ab\xff", "Ab\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlayerName::Normalize(c.in), c.out);
    }
    EXPECT_EQ(PlayerName::Length("Zoë"), 3u);
    // Acceptable answers without changing the name: two characters are too few and 25 too many,
    // while three pass even when they take four bytes.
    EXPECT_FALSE(PlayerName::Acceptable("Zö"));
    EXPECT_TRUE(PlayerName::Acceptable("Zoë"));
    EXPECT_FALSE(PlayerName::Acceptable(std::string(25, 'x')));
}

}  // namespace
}  // namespace rv
