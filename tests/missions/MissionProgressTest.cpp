// The mission progress text and the merge of one attempt into the stored records.
#include <gtest/gtest.h>

#include <optional>

#include "missions/MissionFixture.h"
#include "platform/core/Log.h"

namespace rv::test {
namespace {

using MissionProgressTest = MissionRulesTest;

// Load fills missionProgress and save writes GameData::missionProgress, so comparing with the
// input pins entry order, key order and number format together.
TEST_F(MissionProgressTest, SavedTextLoadsAndSavesBackToTheSameBytes) {
    // The stored form is JSON with a dot where JSON has a comma. Mission30's time is the largest
    // int32_t, so a narrower or rounding conversion on either way would change the bytes.
    const std::string text =
        "{\"Mission1\":{\"completed\":true.\"totalTime\":42000.\"totalScore\":1300.\"hiddenPackage\":false}."
        "\"Mission7\":{\"completed\":false.\"totalTime\":0.\"totalScore\":0.\"hiddenPackage\":true}."
        "\"Mission30\":{\"completed\":true.\"totalTime\":2147483647.\"totalScore\":98765.\"hiddenPackage\":true}}";
    MissionManager::LoadMissionProgress(text);
    ASSERT_EQ(MissionManager::missionProgress.size(), 3u);
    MissionManager::SaveMissionProgress();
    EXPECT_EQ(GameData::missionProgress, text);
}

// The text stores four values per mission. Targets, limits and style come from the content record,
// so a change to the content reaches players who already have a saved result.
TEST_F(MissionProgressTest, LoadedRecordTakesSavedValuesAndTheRestFromContent) {
    MissionManager::LoadMissionProgress(
        "{\"Mission5\":{\"completed\":true.\"totalTime\":61000.\"totalScore\":5200.\"hiddenPackage\":true}}");
    ASSERT_EQ(MissionManager::missionProgress.size(), 1u);
    const MissionData& r = MissionManager::missionProgress[0];
    MissionData content = MissionManager::MissionFromContent(5);
    EXPECT_EQ(r.mission, 5);
    EXPECT_TRUE(r.completed);
    EXPECT_EQ(r.totalTime, 61000);
    EXPECT_EQ(r.totalScore, 5200);
    EXPECT_TRUE(r.hiddenPackage);
    // Loading does not fill the running counter; it becomes targetAmount when a mission is set up.
    EXPECT_EQ(r.targetsLeft, 0);
    EXPECT_EQ(r.target, content.target);
    EXPECT_EQ(r.targetAmount, content.targetAmount);
    EXPECT_EQ(r.targetTime, content.targetTime);
    EXPECT_EQ(r.targetScore, content.targetScore);
    EXPECT_EQ(r.ambientStyle, content.ambientStyle);
}

// The word "Dynamic" loads as no progress rather than as a record, and an empty list saves as an
// empty object, not as empty text.
TEST_F(MissionProgressTest, NothingStoredAndEmptyList) {
    MissionManager::LoadMissionProgress("Dynamic");
    EXPECT_TRUE(MissionManager::missionProgress.empty());
    MissionManager::SaveMissionProgress();
    EXPECT_EQ(GameData::missionProgress, "{}");
}

// Both texts name Mission2, so appending would leave two records and GetMissionByID could return
// the older one. Saving again shows that nothing of the older text survives.
TEST_F(MissionProgressTest, LoadingTwiceReplacesInsteadOfAppending) {
    const std::string older = "{\"Mission2\":{\"completed\":false.\"totalTime\":0.\"totalScore\":0.\"hiddenPackage\":false}}";
    const std::string newer = "{\"Mission2\":{\"completed\":true.\"totalTime\":50000.\"totalScore\":600.\"hiddenPackage\":false}}";
    MissionManager::LoadMissionProgress(older);
    MissionManager::LoadMissionProgress(newer);
    ASSERT_EQ(MissionManager::missionProgress.size(), 1u);
    ASSERT_NE(MissionManager::GetMissionByID(2), nullptr);
    EXPECT_TRUE(MissionManager::GetMissionByID(2)->completed);
    MissionManager::SaveMissionProgress();
    EXPECT_EQ(GameData::missionProgress, newer);
}

TEST_F(MissionProgressTest, BrokenTextKeepsTheStoredProgressAndSaysSo) {
    // A valid record goes in first, so that there is progress for the bad texts to damage.
    MissionManager::LoadMissionProgress("{\"Mission3\":{\"completed\":true.\"totalTime\":1.\"totalScore\":2.\"hiddenPackage\":false}}");
    std::vector<std::string> lines;
    // The sink holds a reference to the local lines, so it has to be removed before the test
    // returns.
    int sink = Log::AddSink([&](LogLevel, const std::string& line) { lines.emplace_back(line); });
    for (const char* bad : {"", "[1.2]", "{\"Mission3\":", "\"Mission3\"", "not json"}) MissionManager::LoadMissionProgress(bad);
    Log::RemoveSink(sink);
    ASSERT_EQ(MissionManager::missionProgress.size(), 1u);
    EXPECT_EQ(MissionManager::missionProgress[0].totalScore, 2);
    // One logged line for each of the five texts: a rejected load is neither silent nor reported
    // twice.
    EXPECT_EQ(lines.size(), 5u);
}

// Seven entries go in and two come out. Mission31 stays although the game has thirty missions, and
// Mission6 stays although its fields are partly unusable. Extra has a result but no mission
// number, and Mission8 holds a bare true instead of an object.
TEST_F(MissionProgressTest, OddEntriesAreKeptWhereTheyHoldAResultAndSkippedOtherwise) {
    MissionManager::LoadMissionProgress(
        "{\"Mission31\":{\"completed\":true.\"totalTime\":9.\"totalScore\":8.\"hiddenPackage\":false}."
        "\"Extra\":{\"completed\":true}.\"Mission\":{}.\"Mission4x\":{}.\"Mission0\":{}."
        "\"Mission6\":{\"completed\":true.\"totalScore\":-50.\"totalTime\":\"soon\"}."
        "\"Mission8\":true}");
    ASSERT_EQ(MissionManager::missionProgress.size(), 2u);
    const MissionData& beyond = MissionManager::missionProgress[0];
    EXPECT_EQ(beyond.mission, 31);
    EXPECT_TRUE(beyond.completed);
    EXPECT_EQ(beyond.totalScore, 8);
    const MissionData& partial = MissionManager::missionProgress[1];
    EXPECT_EQ(partial.mission, 6);
    EXPECT_TRUE(partial.completed);
    EXPECT_EQ(partial.totalScore, 0);  // counts never go below 0
    EXPECT_EQ(partial.totalTime, 0);   // not a number: the default stays
    // The key is absent from Mission6, so the default applies here too.
    EXPECT_FALSE(partial.hiddenPackage);
}

// Mission3 and Mission03 both give the number 3. The later entry's values go into the earlier
// entry's place, so the list holds 3 then 1, with score 70 for mission 3.
TEST_F(MissionProgressTest, TwoNamesOfOneMissionLoadAsOneRecord) {
    MissionManager::LoadMissionProgress(
        "{\"Mission3\":{\"completed\":false.\"totalTime\":0.\"totalScore\":0.\"hiddenPackage\":false}."
        "\"Mission1\":{\"completed\":false.\"totalTime\":0.\"totalScore\":0.\"hiddenPackage\":false}."
        "\"Mission03\":{\"completed\":true.\"totalTime\":5000.\"totalScore\":70.\"hiddenPackage\":false}}");
    ASSERT_EQ(MissionManager::missionProgress.size(), 2u);
    EXPECT_EQ(MissionManager::missionProgress[0].mission, 3);
    EXPECT_TRUE(MissionManager::GetMissionByID(3)->completed);
    EXPECT_EQ(MissionManager::GetMissionByID(3)->totalScore, 70);
}

// The encoder follows the same rule as the loader. Records 3 (score 100), 1 and 3 (score 900)
// become Mission3 with 900, followed by Mission1, so no key is written twice.
TEST_F(MissionProgressTest, RepeatedMissionNumberKeepsTheFirstPlaceWithTheLaterValues) {
    MissionData a, b, c;
    a.mission = 3;
    a.totalScore = 100;
    b.mission = 1;
    c.mission = 3;
    c.totalScore = 900;
    EXPECT_EQ(MissionManager::EncodeMissionProgress({a, b, c}),
              "{\"Mission3\":{\"completed\":false.\"totalTime\":0.\"totalScore\":900.\"hiddenPackage\":false}."
              "\"Mission1\":{\"completed\":false.\"totalTime\":0.\"totalScore\":0.\"hiddenPackage\":false}}");
}

// One row of the merge table: the record before, the attempt, and hammerDead go in; the fields
// after them are what must come out. Rows are filled by position, so a new field must be added to
// each row in the same place.
struct MergeCase {
    const char* name;
    // No value means the mission has no record yet, which differs from a stored record with zeros.
    std::optional<MissionData> stored;
    MissionData attempt;
    // Tells a failed attempt from an aborted one. The first two rows differ in this flag alone,
    // and just the failed one reports medal 2.
    bool hammerDead;
    bool completed;
    int32_t totalTime;
    int32_t totalScore;
    bool hiddenPackage;
    std::vector<int32_t> medals;
};

// The mission number is fixed at 9 so that the stored record and the attempt of a row always meet
// as the same mission.
MissionData Record(bool aCompleted, int32_t aTime, int32_t aScore, bool aPackage = false) {
    MissionData r;
    r.mission = 9;
    r.completed = aCompleted;
    r.totalTime = aTime;
    r.totalScore = aScore;
    r.hiddenPackage = aPackage;
    return r;
}

TEST_F(MissionProgressTest, MergeTable) {
    // Time and score are merged apart: stored 50000 and 1000 with a new 42000 and 800 give 42000
    // and 1000. An attempt that was not won leaves both alone but can still add the package. A
    // stored 0 from an unwon run does not count as the best time, so the first win sets it.
    const std::vector<MergeCase> cases = {
        {"first attempt failed", std::nullopt, Record(false, 30000, 500), true, false, 0, 0, false, {2}},
        {"first attempt aborted", std::nullopt, Record(false, 30000, 500), false, false, 0, 0, false, {}},
        {"first attempt won", std::nullopt, Record(true, 42000, 900), false, true, 42000, 900, false, {1, 9}},
        {"failed before, now won", Record(false, 0, 0), Record(true, 42000, 800), false, true, 42000, 800, false, {1, 9}},
        {"faster, lower score", Record(true, 50000, 1000), Record(true, 42000, 800), false, true, 42000, 1000, false, {}},
        {"slower, higher score", Record(true, 40000, 700), Record(true, 42000, 800), false, true, 40000, 800, false, {}},
        // A replay carries the stored totals and completed flag; failing it changes nothing.
        {"won before, replay failed", Record(true, 40000, 700), Record(true, 40000, 700), true, true, 40000, 700, false, {}},
        {"failed twice", Record(false, 0, 0), Record(false, 9000, 300), true, false, 0, 0, false, {2}},
        {"package found on a failed run", Record(false, 0, 0), Record(false, 9000, 300, true), true, false, 0, 0, true, {2}},
        {"package kept", Record(true, 40000, 700, true), Record(true, 45000, 600, false), false, true, 40000, 700, true, {}},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both lists outlive a row; without clearing them, one row's record and medals would leak
        // into the next.
        MissionManager::missionProgress.clear();
        medals.clear();
        if (c.stored) MissionManager::missionProgress.push_back(*c.stored);
        MissionManager::StoreMissionProgress(c.attempt, c.hammerDead);
        // A first attempt adds a record and a later one updates it, so each row ends with exactly
        // one.
        ASSERT_EQ(MissionManager::missionProgress.size(), 1u);
        const MissionData& r = MissionManager::missionProgress[0];
        EXPECT_EQ(r.completed, c.completed);
        EXPECT_EQ(r.totalTime, c.totalTime);
        EXPECT_EQ(r.totalScore, c.totalScore);
        EXPECT_EQ(r.hiddenPackage, c.hiddenPackage);
        std::vector<int32_t> got;
        for (const auto& [medal, onlyWhileOpen] : medals) {
            got.push_back(medal);
            EXPECT_TRUE(onlyWhileOpen) << "medal " << medal << " must not advance once obtained";
        }
        // Compares order and count too: a first win must report 1 and then 9, and a repeated win
        // nothing.
        EXPECT_EQ(got, c.medals);
    }
}

// The live record goes on changing after it is stored. If the list shared it, the edits below
// would show up in the saved progress.
TEST_F(MissionProgressTest, StoredRecordIsACopyOfTheLiveOne) {
    MissionData live = Record(true, 42000, 900);
    MissionManager::StoreMissionProgress(live);
    live.totalScore = 5;
    live.completed = false;
    EXPECT_EQ(MissionManager::missionProgress[0].totalScore, 900);
    EXPECT_TRUE(MissionManager::missionProgress[0].completed);
}

// The index is a position in the list, not a mission number: mission 12 sits at 1. An unknown
// number gives -1 from one lookup and a null pointer from the other, so callers have to check
// before use.
TEST_F(MissionProgressTest, RecordsAreFoundByMissionNumber) {
    MissionData a = Record(false, 0, 0), b = Record(true, 1, 2);
    a.mission = 4;
    b.mission = 12;
    MissionManager::missionProgress = {a, b};
    EXPECT_EQ(MissionManager::GetMissionIndex(b), 1);
    MissionData none;
    none.mission = 13;
    EXPECT_EQ(MissionManager::GetMissionIndex(none), -1);
    EXPECT_EQ(MissionManager::GetMissionByID(12)->totalScore, 2);
    EXPECT_EQ(MissionManager::GetMissionByID(13), nullptr);
}

}  // namespace
}  // namespace rv::test
