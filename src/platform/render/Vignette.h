#pragma once
// Darkens the edges of the camera's view, drawing the eye to the middle of the screen.
#include "platform/render/ScreenEffect.h"
#include "platform/scene/FieldTable.h"

namespace rv {

class Vignette : public ScreenEffect {
public:
    float intensity = 0.45f;  // 0 none, 1 the edges reach `color`
    float radius = 0.6f;
    float softness = 0.5f;
    Color color = Color::black();

    static void DescribeFields(FieldTable& f);
    void Awake() override;
    void Contribute(PostProcessSettings& settings) const override;
};

}  // namespace rv
