/*
 * Feeds one component's vignette values into the post-processing settings. The field table exposes
 * the four members by name, Awake only reports out-of-range values, and Contribute does the
 * limiting on a copy, so the members keep what was loaded.
 */
#include "platform/render/Vignette.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"

namespace rv {

RV_COMPONENT_KIND(Vignette);

void Vignette::DescribeFields(FieldTable& f) {
    f.Add("intensity", &Vignette::intensity)
        .Add("radius", &Vignette::radius)
        .Add("softness", &Vignette::softness)
        .Add("color", &Vignette::color);
}

void Vignette::Awake() {
    if (intensity < 0.0f || intensity > 1.0f || softness < 0.0f)
        Log::Warning("Vignette", Str(gameObject()->name(), ": intensity ", intensity, " is clamped to 0..1 and softness ",
                                     softness, " to at least 0"));
}

void Vignette::Contribute(PostProcessSettings& settings) const {
    // Clamped on each call, so an intensity of 1.4 set after Awake still goes out as 1.
    settings.vignetteIntensity = std::clamp(intensity, 0.0f, 1.0f);
    settings.vignetteRadius = radius;
    // A zero softness would make a hard edge with a division by zero in the shader.
    settings.vignetteSoftness = std::max(softness, 0.001f);
    settings.vignetteColor = color;
}

}  // namespace rv
