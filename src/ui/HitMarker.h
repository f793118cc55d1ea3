#pragma once
// The mark at the crosshair that says a shot landed: white for a hit, red and longer for the shot
// that finished a target. It watches the running counts of the hero's shots that landed.
#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rv {

class FieldTable;
class Image;

class HitMarker : public Component {
public:
    float hitSeconds = 0.2f;
    float killSeconds = 0.45f;

    static void DescribeFields(FieldTable& f);
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    bool shown() const { return timer_ > 0.0f; }
    bool showsKill() const { return shown() && kill_; }

private:
    void Show();
    Ref<Image> image_;
    uint32_t landed_ = 0;
    uint32_t kills_ = 0;
    float timer_ = 0.0f;
    float length_ = 1.0f;
    bool kill_ = false;
};

}  // namespace rv
