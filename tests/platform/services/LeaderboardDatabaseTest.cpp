// The leaderboards of a cloud folder: each player's best per board, ranked, pooled between every
// install that opens the same file; names and ids are stored as given, never read as SQL.
#include "platform/services/LeaderboardDatabase.h"

#include <gtest/gtest.h>

#include "platform/services/GameServiceError.h"
#include "platform/storage/TempFolder.h"

namespace rv {
namespace {

TEST(LeaderboardDatabaseTest, RanksKeepEachPlayersBestAndPoolEveryInstall) {
    TempFolder cloud("boards");
    const std::string file = cloud.File(LeaderboardDatabase::kFileName);
    LeaderboardDatabase first(file), second(file);
    EXPECT_TRUE(first.Report("score", "p1", 300, 1));
    EXPECT_TRUE(second.Report("score", "p2", 500, 2));
    EXPECT_TRUE(first.Report("score", "p3", 300, 3));
    EXPECT_FALSE(first.Report("score", "p1", 100, 4)) << "a lower value leaves the best";
    EXPECT_TRUE(second.Report("kills", "p1", 7, 5));

    auto top = first.Top("score", 10);
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0].playerId, "p2");
    EXPECT_EQ(top[0].rank, 1);
    // A tie goes to the one who reached it first.
    EXPECT_EQ(top[1].playerId, "p1");
    EXPECT_EQ(top[1].score, 300);
    EXPECT_EQ(top[2].playerId, "p3");
    EXPECT_EQ(top[2].rank, 3);
    EXPECT_EQ(first.Top("score", 2).size(), 2u);
    ASSERT_EQ(second.Top("kills", 10).size(), 1u);
    EXPECT_TRUE(first.Top("nothing", 10).empty());
}

TEST(LeaderboardDatabaseTest, ProfilesComeBackAsStoredWhateverTheyHold) {
    TempFolder cloud("boards-names");
    LeaderboardDatabase boards(cloud.File(LeaderboardDatabase::kFileName));
    boards.SetPlayer({"p1", "Robert'); DROP TABLE players;--"}, 1);
    boards.SetPlayer({"p2", "Zoë 🎯"}, 1);
    boards.SetPlayer({"p2", "Zoë"}, 2);
    auto players = boards.Players({"p2", "missing", "p1"});
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[0].displayName, "Zoë");
    EXPECT_EQ(players[1].displayName, "Robert'); DROP TABLE players;--");
}

TEST(LeaderboardDatabaseTest, AFileThatIsNoDatabaseIsAnErrorNamingIt) {
    TempFolder cloud("boards-bad");
    EXPECT_THROW(LeaderboardDatabase(cloud.File("missing/deeper/boards.sqlite")), GameServiceError);
}

}  // namespace
}  // namespace rv
