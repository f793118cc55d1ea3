#pragma once
// One of the three goals on the mission card (beat the time, beat the score, find the package):
// its text and whether the stored record of the mission already achieves it.
#include <string>

namespace rv {

struct GamePanelGoal {
    std::string name;  // the child of the progress group: "TargetTime", "TargetScore", "HiddenPackage"
    std::string text;
    bool achieved = false;
};

}  // namespace rv
