#pragma once
// How a request to the game service ended. Every request gets exactly one of these.
#include <string_view>

namespace rv {

enum class GameServiceStatus { Success, NotSignedIn, Failed, TimedOut };

constexpr std::string_view GameServiceStatusName(GameServiceStatus aStatus) {
    switch (aStatus) {
        case GameServiceStatus::Success: return "Success";
        case GameServiceStatus::NotSignedIn: return "NotSignedIn";
        case GameServiceStatus::Failed: return "Failed";
        case GameServiceStatus::TimedOut: return "TimedOut";
    }
    return "Unknown";
}

}  // namespace rv
