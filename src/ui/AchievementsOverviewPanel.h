#pragma once
// The achievements screen: one entry per medal ("Achievement1" … "Achievement10", each with
// "Header", "Description", "Progress" and "Icon"), filled in turn when the screen opens; an
// obtained medal shows its picture bright, one still to win shows it dimmed.
#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"
#include "platform/math/Color.h"

namespace rv {

class AchievementsOverviewPanel : public Component {
public:
    // Real seconds between two entries, so each one's sound is heard.
    float entryInterval = 0.1f;

    static void DescribeFields(FieldTable& f);
    // The tint of a medal still to win.
    static Color LockedTint();
    void OnEnable() override;
    void OnDisable() override;

private:
    Sequence AchievementsOverviewPanelSequence();
    void FillEntry(int32_t aMedal);
    SequenceHandle sequence_{};
};

}  // namespace rv
