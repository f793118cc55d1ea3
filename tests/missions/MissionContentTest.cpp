// The thirty shipped mission records: every one readable, aimed at something the game can report,
// with beatable limits, a rising campaign, and its texts in both languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/GenericFunctionsScript.h"
#include "missions/MissionFixture.h"

namespace rv::test {
namespace {

// The base fixture's SetUp has already read the shipped shared text into Data::Shared, and the
// helpers here look things up in that.
class MissionContentTest : public MissionRulesTest {
protected:
    // The reference points into Data::Shared, so it holds just as long as that dictionary is not
    // replaced or reset.
    const Dictionary& Section(const char* aName) { return *Data::Shared->Get(aName).d(); }
    int32_t ScoreOf(const char* aSection, const std::string& aType) {
        return Section(aSection).Get(aType).d()->Get("score").i();
    }
    // True for the two group names and for members of the Unit group. The members of Traffic are
    // not looked up here.
    bool IsVehicleTarget(const std::string& aTarget) {
        if (aTarget == "Traffic" || aTarget == "Unit") return true;
        const auto& units = MissionManager::TargetGroup("Unit");
        return std::find(units.begin(), units.end(), aTarget) != units.end();
    }
};

TEST_F(MissionContentTest, ThirtyRecordsAimedAtReportableTargets) {
    ASSERT_EQ(Section("Missions").size(), 30u);
    std::set<int> vehicleMissions;
    for (int n = 1; n <= 30; ++n) {
        SCOPED_TRACE("Mission" + std::to_string(n));
        MissionData m = MissionManager::MissionFromContent(n);
        EXPECT_GE(m.targetAmount, 1);
        EXPECT_GE(m.targetTime, 60000);
        EXPECT_LE(m.targetTime, 600000);
        EXPECT_TRUE(Section("AmbientStyle").ContainsKey(m.ambientStyle));
        EXPECT_FALSE(m.enemySet.empty());
        for (const std::string& enemy : m.enemySet) EXPECT_TRUE(Section("Characters").ContainsKey(enemy)) << enemy;
        if (IsVehicleTarget(m.target)) {
            // Vehicle missions skip the score limits below. Their numbers are gathered instead and
            // compared as a whole set after the loop.
            vehicleMissions.insert(n);
            continue;
        }
        // The least the target itself is worth, counted twice as the HUD does; the goal asks for
        // more than the bare target but never more than three times it.
        int32_t least = 0;
        if (m.target == "Enemy") {
            int32_t cheapest = INT32_MAX;
            for (const std::string& enemy : m.enemySet) cheapest = std::min(cheapest, ScoreOf("Characters", enemy));
            // With enemies worth 100 and 150 and five to beat, the cheapest gives 100 * 5 * 2 =
            // 1000, so the goal must lie from 1001 to 3000.
            least = cheapest * m.targetAmount * 2;
        } else if (Section("Characters").ContainsKey(m.target)) {
            least = ScoreOf("Characters", m.target) * m.targetAmount * 2;
        } else {
            // A target found in neither section ends the whole test here, since there is no score
            // to read on the next line.
            ASSERT_TRUE(Section("Destructibles").ContainsKey(m.target)) << m.target << " is nothing a mission hears of";
            least = ScoreOf("Destructibles", m.target) * m.targetAmount * 2;
        }
        EXPECT_GT(m.targetScore, least);
        EXPECT_LE(m.targetScore, least * 3);
    }
    // The set is exact: giving a mission a vehicle target, or taking one away, means changing this
    // list as well.
    EXPECT_EQ(vehicleMissions, (std::set<int>{6, 9, 13, 17, 19, 23, 25, 28}));
}

TEST_F(MissionContentTest, TheCampaignRisesToTheBigBoss) {
    // Averages over first to last, both included, and reads each record afresh. The sum is a
    // double, so the division keeps its fraction.
    auto mean = [](int first, int last, auto value) {
        double sum = 0;
        for (int n = first; n <= last; ++n) sum += value(MissionManager::MissionFromContent(n));
        return sum / (last - first + 1);
    };
    // Missions with another target add 0 but still count in the divisor: six missions of 10
    // enemies among ten give a mean of 6.
    auto amount = [](const MissionData& m) { return m.target == "Enemy" ? m.targetAmount : 0; };
    auto time = [](const MissionData& m) { return m.targetTime; };
    EXPECT_LT(mean(1, 10, amount), mean(11, 20, amount));
    EXPECT_LT(mean(11, 20, amount), mean(21, 30, amount));
    // Times are compared between the first and last ten alone, so the middle ten may go either
    // way.
    EXPECT_LT(mean(1, 10, time), mean(21, 30, time));
    EXPECT_EQ(MissionManager::MissionFromContent(30).target, "EnemyBigBoss");
    std::set<std::string> bosses, districts;
    for (int n = 1; n <= 30; ++n) {
        MissionData m = MissionManager::MissionFromContent(n);
        if (m.target == "EnemyJuggernaut" || m.target == "EnemyKatie" || m.target == "EnemyBigBoss") bosses.insert(m.target);
        districts.insert(m.spawnLocation);
    }
    EXPECT_EQ(bosses.size(), 3u);
    // Every district of the city but the open water is played somewhere.
    EXPECT_EQ(districts, (std::set<std::string>{"Airfield", "Downtown", "Harbour", "Military", "Park", "Residential"}));
    std::string city = ReadContentFile("City/City.txt");
    for (const std::string& district : districts) {
        // A district may be named on a line of its own or as the city's default; either one is
        // enough.
        bool named = city.find("district " + district) != std::string::npos || city.find("default " + district) != std::string::npos;
        EXPECT_TRUE(named) << district;
    }
}

TEST_F(MissionContentTest, TheStoryLoopsAfterMissionThirty) {
    std::string globals = ReadContentFile("Data/Globals.txt");
    Dictionary g;
    TextLoader::LoadText(globals, g, "Globals.txt");
    // The value is read from the shipped file into a separate dictionary, because the fixture sets
    // GameData::loopMissionsAt to 30 by hand and checking that would prove nothing.
    EXPECT_EQ(g.Get("LoopMissionsAt").i(), 30);
}

TEST_F(MissionContentTest, HeadersAndDescriptionsInBothLanguages) {
    for (const char* language : {"Localization/English (US).txt", "Localization/Portuguese (BR).txt"}) {
        SCOPED_TRACE(language);
        std::string text = ReadContentFile(language);
        ASSERT_FALSE(text.empty());
        // One text for locked missions plus a header and a description for thirty missions makes
        // 61 keys per language.
        std::vector<std::string> keys = {"MissionLockedDescriptionText"};
        for (int n = 1; n <= 30; ++n) {
            keys.push_back("Mission" + std::to_string(n) + "HeaderText");
            keys.push_back("Mission" + std::to_string(n) + "DescriptionText");
        }
        for (const std::string& key : keys) {
            // The leading line break and the trailing equals sign make the whole key match, so a
            // longer key that merely ends or begins the same way is not taken for it.
            size_t at = text.find("\n" + key + " = ");
            EXPECT_NE(at, std::string::npos) << key;
            if (at != std::string::npos) {
                // The search goes on one character after the first hit, so a second definition of
                // the same key is found.
                EXPECT_EQ(text.find("\n" + key + " = ", at + 1), std::string::npos) << key << " twice";
            }
        }
    }
}

}  // namespace
}  // namespace rv::test
