#pragma once
// The head picture chooser of the profile: every head picture as a button ("HeadIcon1" …); a
// choice plays "Interface/Select" and is marked, and "AvarterSure" stores it and closes.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/Ref.h"

namespace rv {

class HeadIconItem;

class ChangeHeadPlane : public Component {
public:
    std::string itemTemplate = "UI/HeadIconItem";
    float itemSpacing = 110.0f;

    static void DescribeFields(FieldTable& f);

    // "HeadIcon" + n: marks picture n; false for another name.
    bool Choose(const std::string& aButtonName);
    void Choose(int anIndex);
    // Stores the marked picture (when one was chosen) and hides the chooser.
    void OnClickClose();
    int chosen() const { return chosen_; }
    size_t itemCount() const { return items_.size(); }

protected:
    void OnEnable() override;

private:
    void Build();
    int chosen_ = -1;
    std::vector<Ref<HeadIconItem>> items_;
};

}  // namespace rv
