#pragma once
// A cloud folder, slot file or leaderboard database the game service cannot use; the message
// names the path and the reason.
#include <stdexcept>
#include <string>

namespace rv {

class GameServiceError : public std::runtime_error {
public:
    explicit GameServiceError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace rv
