#pragma once
// A player as the game service knows them: the app-scoped id and the display name.
#include <string>

namespace rv {

struct PlayerProfile {
    std::string playerId;
    std::string displayName;
};

}  // namespace rv
