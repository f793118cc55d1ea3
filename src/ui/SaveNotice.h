#pragma once
// The line across the foot of the screen that tells the player their progress is not being saved
// (a full disk, a read-only data folder, another copy of the game on the same folder), over the
// menu and over play alike. Hidden while every save reaches the disk.
#include <string>

#include "platform/scene/Component.h"

namespace rv {

class FieldTable;

class SaveNotice : public Component {
public:
    // How often the store is asked, in real seconds: a notice a moment late costs nothing.
    float checkInterval = 0.5f;

    static void DescribeFields(FieldTable& f);

    // The notice for a store's write problem; empty when there is none.
    static std::string NoticeFor(const std::string& writeProblem);
    const std::string& shownText() const { return shown_; }

protected:
    void Start() override;
    void Update() override;

private:
    void Refresh();
    float untilCheck_ = 0.0f;
    std::string shown_;
};

}  // namespace rv
