/*
 * Scores and player names are kept in two SQLite tables, and upserts let one statement both insert
 * a new row and update an old one. The constructor opens the connection, sets the journal options
 * and creates missing tables, so the other methods can rely on both tables. Each of them prepares
 * a statement, hands it to an owner that finalizes it on every exit, binds the values and steps
 * it. SQLite failures in these steps become a GameServiceError.
 */
#include "platform/services/LeaderboardDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/services/GameServiceError.h"

namespace rv {

namespace {

struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Parameters count from 1. SQLITE_TRANSIENT makes SQLite copy the text, so the string need not
// outlive the call.
void Bind(sqlite3_stmt* s, int at, const std::string& text) {
    sqlite3_bind_text(s, at, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Columns count from 0, unlike parameters. The text is fetched before its byte count so that the
// count matches the UTF-8 form; NULL becomes an empty string.
std::string Column(sqlite3_stmt* s, int at) {
    const unsigned char* text = sqlite3_column_text(s, at);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(s, at))) : "";
}

}  // namespace

LeaderboardDatabase::LeaderboardDatabase(const std::string& file) : file_(file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
        SQLITE_OK) {
        // A failed open can still leave a handle, which holds the message and must be closed; the
        // message is copied out first.
        std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw GameServiceError(Str("cannot open the leaderboards ", file, ": ", why));
    }
    // Set before the statements below, since they too may meet a lock held by another game.
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    try {
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=FULL");
        // The primary key on board and player is what the upsert in Report conflicts on; without
        // it that statement cannot be prepared.
        Exec("CREATE TABLE IF NOT EXISTS scores(board TEXT NOT NULL, player_id TEXT NOT NULL, score INTEGER NOT NULL, "
             "updated_ms INTEGER NOT NULL, PRIMARY KEY(board, player_id))");
        Exec("CREATE TABLE IF NOT EXISTS players(player_id TEXT PRIMARY KEY, display_name TEXT NOT NULL, "
             "updated_ms INTEGER NOT NULL)");
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

LeaderboardDatabase::~LeaderboardDatabase() {
    if (!db_) return;
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_close(db_);
}

// Reads the connection's latest error, so call it before another SQLite call replaces the message.
void LeaderboardDatabase::Fail(const std::string& what) const {
    throw GameServiceError(Str(what, " in ", file_, ": ", sqlite3_errmsg(db_)));
}

// The caller owns the result and must finalize it.
sqlite3_stmt* LeaderboardDatabase::Prepare(const char* sql, const char* what) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) Fail(std::string("cannot prepare ") + what);
    return statement;
}

void LeaderboardDatabase::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string why = error ? error : "unknown error";
        sqlite3_free(error);
        throw GameServiceError(Str("\"", sql, "\" failed in ", file_, ": ", why));
    }
}

// With 500 stored, reporting 500 or 400 changes no row and returns false, and the old time stays;
// 700 replaces both and returns true. A player's first score on a board is inserted whatever its
// value.
bool LeaderboardDatabase::Report(const std::string& board, const std::string& playerId, int64_t score, int64_t nowMs) {
    sqlite3_stmt* raw = Prepare("INSERT INTO scores(board, player_id, score, updated_ms) VALUES(?1, ?2, ?3, ?4) "
                                "ON CONFLICT(board, player_id) DO UPDATE SET score = excluded.score, updated_ms = excluded.updated_ms "
                                "WHERE excluded.score > scores.score", "the score report");
    Statement s(raw);
    Bind(raw, 1, board);
    Bind(raw, 2, playerId);
    sqlite3_bind_int64(raw, 3, score);
    sqlite3_bind_int64(raw, 4, nowMs);
    if (sqlite3_step(raw) != SQLITE_DONE) Fail("cannot store the score");
    return sqlite3_changes(db_) > 0;
}

std::vector<LeaderboardEntry> LeaderboardDatabase::Top(const std::string& board, int maxCount) {
    sqlite3_stmt* raw = Prepare("SELECT player_id, score FROM scores WHERE board = ?1 "
                                "ORDER BY score DESC, updated_ms ASC, player_id ASC LIMIT ?2", "the leaderboard query");
    Statement s(raw);
    Bind(raw, 1, board);
    // SQLite takes a negative LIMIT as no limit, so -1 is raised to 0 and gives no rows.
    sqlite3_bind_int(raw, 2, std::max(0, maxCount));
    // The rank is the row count so far plus one, so ties get separate ranks: 900, 900, 700 become
    // 1, 2, 3.
    std::vector<LeaderboardEntry> rows;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW)
        rows.push_back({static_cast<int>(rows.size()) + 1, Column(raw, 0), sqlite3_column_int64(raw, 1)});
    if (rc != SQLITE_DONE) Fail("cannot read the leaderboard");
    return rows;
}

std::vector<PlayerProfile> LeaderboardDatabase::Players(const std::vector<std::string>& playerIds) {
    sqlite3_stmt* raw = Prepare("SELECT display_name FROM players WHERE player_id = ?1", "the player query");
    Statement s(raw);
    std::vector<PlayerProfile> found;
    for (const std::string& id : playerIds) {
        // One statement serves all ids; it must be reset before it can be bound again. Unknown ids
        // are skipped, so the result can be shorter than the request and must be matched by id,
        // not position.
        sqlite3_reset(raw);
        Bind(raw, 1, id);
        int rc = sqlite3_step(raw);
        if (rc == SQLITE_ROW) found.push_back({id, Column(raw, 0)});
        else if (rc != SQLITE_DONE) Fail("cannot read the players");
    }
    return found;
}

// Unlike a score, the newest name always replaces the stored one.
void LeaderboardDatabase::SetPlayer(const PlayerProfile& player, int64_t nowMs) {
    sqlite3_stmt* raw = Prepare("INSERT INTO players(player_id, display_name, updated_ms) VALUES(?1, ?2, ?3) "
                                "ON CONFLICT(player_id) DO UPDATE SET display_name = excluded.display_name, "
                                "updated_ms = excluded.updated_ms", "the player update");
    Statement s(raw);
    Bind(raw, 1, player.playerId);
    Bind(raw, 2, player.displayName);
    sqlite3_bind_int64(raw, 3, nowMs);
    if (sqlite3_step(raw) != SQLITE_DONE) Fail("cannot store the player");
}

}  // namespace rv
