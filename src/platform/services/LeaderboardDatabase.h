#pragma once
// The leaderboards of a cloud folder: one SQLite database beside the slots, one row per player id
// and board holding that player's best, and the display name of every player who signed in. WAL
// and a busy time-out let several games on one machine share it; every value reaches the SQL as a
// bound parameter. Closing folds the journal into the main file, so a sync tool copies one file.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/services/LeaderboardEntry.h"
#include "platform/services/PlayerProfile.h"

struct sqlite3;
struct sqlite3_stmt;

namespace rv {

class LeaderboardDatabase {
public:
    static constexpr const char* kFileName = "leaderboards.sqlite";
    static constexpr int kBusyTimeoutMs = 5000;

    // Opens or creates the database; throws GameServiceError naming the file and the reason.
    explicit LeaderboardDatabase(const std::string& file);
    ~LeaderboardDatabase();
    LeaderboardDatabase(const LeaderboardDatabase&) = delete;
    LeaderboardDatabase& operator=(const LeaderboardDatabase&) = delete;

    // Keeps the larger of the stored and the new value; true when the best rose.
    bool Report(const std::string& board, const std::string& playerId, int64_t score, int64_t nowMs);
    // The best rows, highest first (ties: the earlier to reach it first), ranked from 1.
    std::vector<LeaderboardEntry> Top(const std::string& board, int maxCount);
    // Profiles of the ids that are known, in the order asked.
    std::vector<PlayerProfile> Players(const std::vector<std::string>& playerIds);
    void SetPlayer(const PlayerProfile& player, int64_t nowMs);

private:
    void Exec(const char* sql);
    sqlite3_stmt* Prepare(const char* sql, const char* what);
    [[noreturn]] void Fail(const std::string& what) const;

    std::string file_;
    sqlite3* db_ = nullptr;
};

}  // namespace rv
