#pragma once
// One head picture of the picture chooser: a button named "HeadIcon" + number, its picture
// ("Icon") and the mark of the chosen one ("Selected").
#include "platform/scene/Component.h"

namespace rv {

class HeadIconItem : public Component {
public:
    int index = 0;

    void Show(int anIndex);
    void SetChosen(bool aChosen);
};

}  // namespace rv
