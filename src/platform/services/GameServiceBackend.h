#pragma once
// What a game service provides: local sign-in, one saved-game slot and leaderboards. Each call
// answers through `done`, at once or later, from any thread; GameService turns the answers into
// main-thread callbacks and answers a request that never comes back with a time-out. The desktop
// build uses FolderGameServiceBackend; an Android build puts the platform's own service here.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/services/GameServiceStatus.h"
#include "platform/services/GameSlotInfo.h"
#include "platform/services/LeaderboardEntry.h"
#include "platform/services/PlayerProfile.h"

namespace rv {

class GameServiceBackend {
public:
    template <typename T>
    using Done = std::function<void(GameServiceStatus, T)>;

    virtual ~GameServiceBackend() = default;

    // Silent (no dialog) or interactive sign-in; answers the signed-in player.
    virtual void SignIn(bool interactive, Done<PlayerProfile> done) = 0;
    virtual void SignOut() = 0;
    // The name other players see beside this player's scores.
    virtual void SetDisplayName(const std::string& name, Done<bool> done) = 0;
    // Opens slot `name`, resolving copies by keeping the most recently saved one.
    virtual void OpenSlot(const std::string& name, Done<GameSlotInfo> done) = 0;
    virtual void ReadSlot(const GameSlotInfo& slot, Done<std::string> done) = 0;
    // Writes new bytes to the slot; answers the copy now stored.
    virtual void CommitSlot(const GameSlotInfo& slot, const std::string& description, const std::string& bytes,
                            Done<GameSlotInfo> done) = 0;
    // Posts a value; the board keeps each player's best. Answers whether the best rose.
    virtual void ReportScore(const std::string& board, int64_t score, Done<bool> done) = 0;
    virtual void LoadTopScores(const std::string& board, int maxCount, Done<std::vector<LeaderboardEntry>> done) = 0;
    virtual void LoadPlayers(const std::vector<std::string>& playerIds, Done<std::vector<PlayerProfile>> done) = 0;
    // Shows the platform's own leaderboard screen; false when the platform has none.
    virtual bool ShowLeaderboards() { return false; }
    // Where the service keeps its data, for log lines.
    virtual std::string Describe() const = 0;
};

}  // namespace rv
