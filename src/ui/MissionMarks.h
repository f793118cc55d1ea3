#pragma once
// Which marks a mission's button in the mission list carries, from the unlock level and the
// mission's stored record.
namespace rv {

struct MissionMarks {
    bool locked = false;
    bool newMark = false;
    bool check = false;          // completed, score still below the target
    bool trophy = false;         // completed with the target score
    bool timer = false;          // completed within the target time
    bool hiddenPackage = false;  // its hidden package was found
    bool operator==(const MissionMarks&) const = default;
};

}  // namespace rv
