#pragma once
// The two online leaderboards: lifetime high score and lifetime kills.
namespace rv {

enum class LeaderBoardType : int { Null = 0, HighScore = 1, Kill = 2 };

}  // namespace rv
