// Two installs (two data folders) of one player sharing a cloud folder, each run as a separate
// game process: progress, purchases and medals made on one reach the other through the cloud
// slot; nothing is lost when both played offline; both installs are ranked on both leaderboards.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cctype>
#include <filesystem>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Str.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/StorageSystem.h"
#include "platform/storage/TempFolder.h"
#include "progress/PlayGamesServicesManager.h"
#include "support/GameProcess.h"

namespace rv {
namespace {

// A returning player on the first machine: cash and the Magnum bought earlier.
constexpr const char* kSavedProgress =
    "VersionNumber 1.0.0\nCash 2500\nBoughtShopItems [ShopItem1, ShopItem12]\nMission 1\nUnlockedMissions 1\n";

class Install {
public:
    Install(const char* aName, const std::string& aCloud) : name_(aName), data_(aName), cloud_(aCloud) {}

    // A story mission played by the autoplayer, straight from the command line: no menu, no sign-in.
    void PlayOffline(int aMission, int aSeed) {
        test::GameRun run = Run({"--mission", std::to_string(aMission), "--autoplay", "--seed", std::to_string(aSeed),
                                 "--seconds", "300"});
        EXPECT_NE(run.out.find(Str("mission=", aMission, " outcome=completed")), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("marked for upload at the next sign-in"), std::string::npos) << run.out;
    }
    // The main menu for a few seconds: the silent sign-in and the cloud sync.
    test::GameRun OpenMenu() {
        test::GameRun run = Run({"--seconds", "4", "--seed", "2"});
        EXPECT_NE(run.out.find("[PlayGamesServicesManager] Saved Game Opened : Autosaved"), std::string::npos) << run.out;
        return run;
    }
    void Seed(const std::string& aSave) {
        PreferenceStore store(data_.File(StorageSystem::kFileName));
        store.SetString("Save", aSave);
    }
    std::string Saved() const {
        PreferenceStore store(data_.File(StorageSystem::kFileName));
        return store.GetString("Save", "");
    }
    int Version() const {
        PreferenceStore store(data_.File(StorageSystem::kFileName));
        return store.GetInt("SavedDataVersion", -1);
    }

private:
    test::GameRun Run(std::vector<std::string> args) {
        std::vector<std::string> all = {"--headless", "--data-dir", data_.path(), "--cloud-dir", cloud_};
        all.insert(all.end(), args.begin(), args.end());
        test::GameRun run = test::RunGameBinary(all, data_.File(Str("run-", ++runs_, ".out")));
        EXPECT_EQ(run.code, 0) << name_ << ": " << run.out;
        // Every part of the game service is connected now.
        std::istringstream lines(run.out);
        for (std::string line; std::getline(lines, line);) {
            if (line.find("not connected") == std::string::npos) continue;
            std::string lower = line;
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            for (const char* part : {"sign", "cloud", "game service", "leaderboard", "playgames", "upload"})
                EXPECT_EQ(lower.find(part), std::string::npos) << name_ << ": " << line;
        }
        return run;
    }

    std::string name_;
    TempFolder data_;
    std::string cloud_;
    int runs_ = 0;
};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Player ids with a row on `board`.
std::set<std::string> Ranked(const std::string& file, const std::string& board) {
    std::set<std::string> ids;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT player_id FROM scores WHERE board = ?1", -1, &s, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(s, 1, board.c_str(), -1, SQLITE_TRANSIENT);
            while (sqlite3_step(s) == SQLITE_ROW) ids.insert(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return ids;
}

TEST(E2ECloud, TwoInstallsShareProgressPurchasesAndMedalsAndLoseNothingOffline) {
    TempFolder cloud("cloud-folder");
    Install first("first-machine", cloud.path()), second("second-machine", cloud.path());
    first.Seed(kSavedProgress);

    // The first machine completes mission 1 offline, then signs in: its progress goes up.
    first.PlayOffline(1, 3);
    first.OpenMenu();
    EXPECT_TRUE(std::filesystem::exists(cloud.File("leaderboards.sqlite")));
    // The second machine, a fresh install, picks it all up at its first sign-in.
    second.OpenMenu();
    std::string onSecond = second.Saved();
    EXPECT_TRUE(Has(onSecond, "ShopItem12")) << onSecond;
    EXPECT_TRUE(Has(onSecond, "UnlockedMissions 2")) << onSecond;
    EXPECT_TRUE(Has(onSecond, "\"Mission1\":{\"completed\":true")) << onSecond;
    EXPECT_TRUE(Has(onSecond, "#Medal1:1")) << "the first win's medal came along: " << onSecond;
    EXPECT_EQ(second.Version(), first.Version());

    // Both play offline: the second machine mission 2, the first machine mission 1 again.
    second.PlayOffline(2, 4);
    first.PlayOffline(1, 5);
    // Then each signs in; whichever syncs first, the other merges and sends the union.
    first.OpenMenu();
    second.OpenMenu();
    first.OpenMenu();
    for (Install* install : {&first, &second}) {
        std::string saved = install->Saved();
        EXPECT_TRUE(Has(saved, "UnlockedMissions 3")) << saved;
        EXPECT_TRUE(Has(saved, "\"Mission1\":{\"completed\":true")) << saved;
        EXPECT_TRUE(Has(saved, "\"Mission2\":{\"completed\":true")) << saved;
        EXPECT_TRUE(Has(saved, "ShopItem12")) << saved;
    }

    // Two installs, two player ids, on both boards.
    const std::string boards = cloud.File("leaderboards.sqlite");
    EXPECT_EQ(Ranked(boards, PlayGamesServicesManager::kScoreBoard).size(), 2u);
    EXPECT_EQ(Ranked(boards, PlayGamesServicesManager::kKillBoard).size(), 2u);
}

}  // namespace
}  // namespace rv
