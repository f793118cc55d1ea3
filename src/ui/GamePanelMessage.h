#pragma once
// One HUD message as the panel composed it: texts, colours, icon and sound. Kept so the view that
// draws the message template and the tests read the same record.
#include <string>

#include "platform/math/Color.h"

namespace rv {

struct GamePanelMessage {
    std::string name;
    std::string header;
    std::string description;
    Color headerColor = Color::white();
    Color headerOutline = Color(1, 1, 1, 0);
    Color descriptionColor = Color::white();
    Color descriptionOutline = Color(1, 1, 1, 0);
    std::string icon = "None";
    std::string sound = "None";
    bool shown = true;  // "OneKill" applies its effects without a message
};

}  // namespace rv
