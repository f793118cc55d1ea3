#pragma once
// On-screen stick: a finger pressed inside its drag area moves the knob (a child) up to `radius`
// canvas units from the centre and sets two virtual axes in [-1, 1] (a dead zone near the centre
// reads 0). With `recentre` the stick's centre jumps to where the finger landed; on release the
// knob returns and the axes read 0.
#include <string>

#include "platform/math/Vector2.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/Ref.h"
#include "platform/ui/PointerHandler.h"

namespace rv {

class SceneObject;

class VirtualJoystick : public PointerHandler {
public:
    static void DescribeFields(FieldTable& f);

    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float radius = 80.0f;     // canvas units
    float deadZone = 0.1f;    // fraction of the radius
    bool recentre = true;
    Ref<SceneObject> knob;

    Vector2 value() const { return value_; }
    bool held() const { return pointer_ != kNone; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    bool WantsDrag() const override { return true; }
    void OnDrag(const PointerEventData& e) override;
    void OnDisable() override;

private:
    static constexpr int64_t kNone = INT64_MIN;
    void MoveTo(Vector2 windowPoint);
    void Reset();
    void Publish();

    int64_t pointer_ = kNone;
    Vector2 centre_;      // window pixels
    Vector2 value_;
    Vector2 knobHome_;
    bool haveKnobHome_ = false;
};

}  // namespace rv
