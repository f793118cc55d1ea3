#pragma once
// One row of a leaderboard: rank from 1, the player's id and best value.
#include <cstdint>
#include <string>

namespace rv {

struct LeaderboardEntry {
    int rank = 0;
    std::string playerId;
    int64_t score = 0;
};

}  // namespace rv
