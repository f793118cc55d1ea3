#pragma once
// An on-screen button that holds a virtual button while a finger presses it: pressed on pointer
// down, released by a click (the finger lifted over it) and on pointer exit unless
// `releaseOnExit` is off; such a button slid off stays held until something releases it.
#include <string>

#include "platform/scene/FieldTable.h"
#include "platform/ui/PointerHandler.h"

namespace rv {

class TouchButton : public PointerHandler {
public:
    static void DescribeFields(FieldTable& f);

    std::string buttonName = "Fire1";
    bool releaseOnExit = true;

    bool held() const { return held_; }

    void OnPointerDown(const PointerEventData&) override { Press(true); }
    void OnPointerClick(const PointerEventData&) override { Press(false); }
    void OnPointerExit(const PointerEventData&) override {
        if (releaseOnExit) Press(false);
    }
    void OnDisable() override { Press(false); }

private:
    void Press(bool down);
    bool held_ = false;
};

}  // namespace rv
