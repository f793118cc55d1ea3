#pragma once
// A saved-game slot as opened: its name, and the copy that won (writer, version, when saved).
// `exists` is false for a slot nobody has written yet; reading it gives no bytes.
#include <cstdint>
#include <string>

namespace rv {

struct GameSlotInfo {
    std::string name;
    bool exists = false;
    std::string file;         // the copy's file, empty when none
    std::string writer;       // player id of the install that wrote it
    int64_t version = 0;      // raised by one on every commit, over every copy seen
    int64_t savedAtMs = 0;    // when it was written (ms since 1970)
    std::string description;
};

}  // namespace rv
