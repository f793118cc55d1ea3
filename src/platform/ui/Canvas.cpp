#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/scene/ComponentRegistry.h"

namespace rv {

void Canvas::DescribeFields(FieldTable& f) {
    f.Add("referenceResolution", &Canvas::referenceResolution)
        .Add("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Add("sortOrder", &Canvas::sortOrder);
}

float Canvas::ScaleFactorFor(Vector2 screen) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    // Blending in log space keeps a 2x-wide, 0.5x-tall window at scale 1 for match 0.5.
    float w = std::log2(screen.x / referenceResolution.x);
    float h = std::log2(screen.y / referenceResolution.y);
    return std::exp2(w + (h - w) * Mathf::Clamp01(matchWidthOrHeight));
}

RV_COMPONENT_KIND(Canvas);

}  // namespace rv
