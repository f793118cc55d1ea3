#pragma once
// The screen effects one camera's view asks for, gathered from the ScreenEffect components on
// the camera's object and drawn by the backend over the finished view.
#include "platform/math/Color.h"

namespace rv {

struct PostProcessSettings {
    // Vignette: the view darkens toward `vignetteColor` outside `vignetteRadius` (0 centre, 1 the
    // corners), reaching full `vignetteIntensity` `vignetteSoftness` further out.
    float vignetteIntensity = 0.0f;
    float vignetteRadius = 0.6f;
    float vignetteSoftness = 0.5f;
    Color vignetteColor = Color::black();

    bool any() const { return vignetteIntensity > 0.0f; }
};

}  // namespace rv
