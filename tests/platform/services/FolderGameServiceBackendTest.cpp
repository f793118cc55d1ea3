// The desktop game service: a player id made once per install and kept, never empty or taken
// from the machine; two installs sharing one cloud folder see one slot and both sets of scores.
#include "platform/services/FolderGameServiceBackend.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "platform/core/Log.h"
#include "platform/services/GameService.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/TempFolder.h"

namespace rv {
namespace {

// One installed game: a data folder of its own and a cloud folder it may share. Building it twice
// on the same data acts as a restart; different data with the same cloud path acts as two
// machines.
struct Install {
    Install(const TempFolder& data, const std::string& cloud)
        : prefs(data.File("preferences.sqlite")),
          service(std::make_unique<FolderGameServiceBackend>(cloud, prefs)) {}
    void SignIn() {
        // The answer comes during Pump, not inside Authenticate, so one pump completes the
        // sign-in. The callback is empty because the tests look at the service's state afterwards.
        service.Authenticate(false, [](GameServiceStatus, const PlayerProfile&) {});
        service.Pump(0.0);
    }
    // Keep this above service: the backend is constructed with prefs, and members are destroyed in
    // reverse order, so the store outlives the backend.
    PreferenceStore prefs;
    GameService service;
};

TEST(FolderGameServiceBackendTest, ThePlayerIdIsMadeOnceAndKept) {
    TempFolder data("install"), cloud("cloud");
    std::string id;
    {
        // The braces end each install before the next opens the same database, so a matching id
        // can only have come from the stored preferences.
        Install install(data, cloud.path());
        install.SignIn();
        ASSERT_TRUE(install.service.IsAuthenticated());
        id = install.service.player().playerId;
        EXPECT_TRUE(FolderGameServiceBackend::ValidPlayerId(id));
    }
    {
        Install again(data, cloud.path());
        again.SignIn();
        EXPECT_EQ(again.service.player().playerId, id);
    }
    {
        // Overwrites the stored id with an empty one; the next sign-in must replace it instead of
        // accepting it.
        PreferenceStore prefs(data.File("preferences.sqlite"));
        prefs.SetString(FolderGameServiceBackend::kPlayerIdKey, "");
    }
    Install damaged(data, cloud.path());
    damaged.SignIn();
    EXPECT_TRUE(FolderGameServiceBackend::ValidPlayerId(damaged.service.player().playerId)) << "no empty player id";
    EXPECT_NE(FolderGameServiceBackend::RandomPlayerId(), FolderGameServiceBackend::RandomPlayerId());
}

TEST(FolderGameServiceBackendTest, TwoInstallsShareOneSlotAndBothBoards) {
    TempFolder dataA("install-a"), dataB("install-b"), cloud("cloud-shared");
    Install a(dataA, cloud.path()), b(dataB, cloud.path());
    a.SignIn();
    b.SignIn();
    // With equal ids the two scores below would belong to a single player and the test would show
    // nothing.
    ASSERT_NE(a.service.player().playerId, b.service.player().playerId);

    a.service.SetDisplayName("Anna", [](GameServiceStatus, const bool&) {});
    b.service.SetDisplayName("Bert", [](GameServiceStatus, const bool&) {});
    a.service.ReportScore("score", 120, [](GameServiceStatus, const bool&) {});
    b.service.ReportScore("score", 450, [](GameServiceStatus, const bool&) {});
    // The commit needs the slot info that the open answers with, so it is started from inside that
    // callback.
    a.service.OpenSlot("Autosaved", [&](GameServiceStatus, const GameSlotInfo& slot) {
        a.service.CommitSlot(slot, "from A", "progress of A", [](GameServiceStatus, const GameSlotInfo&) {});
    });
    // The first pump answers the open and thereby starts the commit, and the second answers the
    // commit. B has no chained request and needs just one pump.
    a.service.Pump(1.0);
    a.service.Pump(2.0);
    b.service.Pump(1.0);

    std::string read;
    b.service.OpenSlot("Autosaved", [&](GameServiceStatus, const GameSlotInfo& slot) {
        b.service.ReadSlot(slot, [&](GameServiceStatus, const std::string& bytes) { read = bytes; });
    });
    // Again one pump for the open and one for the read it starts.
    b.service.Pump(3.0);
    b.service.Pump(4.0);
    EXPECT_EQ(read, "progress of A");

    // The callbacks write to these by reference, so they must stay alive until the pumps that
    // deliver the answers.
    std::vector<LeaderboardEntry> rows;
    std::vector<PlayerProfile> names;
    a.service.LoadTopScores("score", 10, [&](GameServiceStatus, const std::vector<LeaderboardEntry>& r) { rows = r; });
    a.service.Pump(5.0);
    ASSERT_EQ(rows.size(), 2u);
    // Best score first: B's 450 comes before A's 120, although A is the one asking.
    EXPECT_EQ(rows[0].playerId, b.service.player().playerId);
    a.service.LoadPlayers({rows[0].playerId, rows[1].playerId}, [&](GameServiceStatus, const std::vector<PlayerProfile>& p) { names = p; });
    a.service.Pump(6.0);
    // The profiles come back in the order the ids were asked for, so Bert, owner of the top row,
    // is first.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].displayName, "Bert");
    EXPECT_EQ(names[1].displayName, "Anna");
}

TEST(FolderGameServiceBackendTest, ACloudFolderThatCannotBeMadeFailsTheSignInWithTheReason) {
    TempFolder data("install-bad"), cloud("cloud-bad");
    { std::ofstream(cloud.File("file")) << "x"; }
    // No folder can be made below an ordinary file, whatever rights the test runs with.
    // Construction still succeeds; the failure surfaces at sign-in.
    Install install(data, cloud.File("file") + "/cloud");
    LogCapture log;
    // Starts as Success so that Failed can only have come from the callback.
    GameServiceStatus status = GameServiceStatus::Success;
    install.service.Authenticate(false, [&](GameServiceStatus s, const PlayerProfile&) { status = s; });
    install.service.Pump(0.0);
    EXPECT_EQ(status, GameServiceStatus::Failed);
    EXPECT_FALSE(install.service.IsAuthenticated());
    EXPECT_TRUE(log.Contains("[FolderGameService] Sign-in failed: cannot create the cloud folder"));
}

}  // namespace
}  // namespace rv
