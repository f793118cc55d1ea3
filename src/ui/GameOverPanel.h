#pragma once
// The screen after a lost mission: header, a consoling comment, then quit and retry.
#include "platform/scene/Component.h"
#include "platform/time/Sequence.h"

namespace rv {

class FieldTable;

class GameOverPanel : public Component {
public:
    static void DescribeFields(FieldTable&) {}
    bool revealRunning() const { return revealing_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Sequence Reveal();
    SequenceHandle reveal_{};
    bool revealing_ = false;
};

}  // namespace rv
