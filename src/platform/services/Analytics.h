#pragma once
// The analytics service of the desktop build: each event is one JSON line appended to
// `<data dir>/analytics.jsonl` ({"event": name, "params": {name: value}}). Nothing about the player
// or the machine is written: only what the game names in the event. A setting turns it off.
#include <string>

#include "platform/scene/WorldSystem.h"

namespace rv {

class Analytics : public WorldSystem {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // The file events go to; empty keeps them nowhere (and says so once).
    void SetFile(std::string aPath) { file_ = std::move(aPath); }
    const std::string& file() const { return file_; }
    void SetEnabled(bool anEnabled) { enabled_ = anEnabled; }
    bool enabled() const { return enabled_; }

    // Event and parameter names: 1 to 40 letters, digits or underscores; an event's starts with a
    // letter (a parameter may be a number, such as a mission's).
    static bool IsValidName(const std::string& aName, bool anEvent);
    // True when the line was written. A refused name or an unwritable file is logged.
    bool LogEvent(const std::string& anEvent, const std::string& aParameter, const std::string& aValue);
    int written() const { return written_; }

private:
    std::string file_;
    bool enabled_ = true;
    bool warnedNoFile_ = false;
    int written_ = 0;
};

}  // namespace rv
