#pragma once
// What a quality level may change in how the world is drawn, in one record the render system
// applies to every frame. The defaults are the full look; lighter records trade it for speed on
// slow devices and software renderers.
#include <array>

namespace rv {

struct RenderQuality {
    static constexpr int kLayers = 32;

    // Side of the sun's square shadow map in texels; 0 draws no shadows.
    int shadowMapSize = 1024;
    // Per layer, in metres: when above 0, objects of that layer farther than this are not drawn,
    // whatever larger distance a camera asks for (cameras keep shorter distances of their own).
    std::array<float, kLayers> layerDrawDistances{};
    // Blend two mip levels per texture lookup (trilinear); false uses the nearest level.
    bool trilinearFiltering = true;
    // Screen effects (the vignette) over each view.
    bool postProcessing = true;
    // Particles drawn per frame over every system; below 0 no limit.
    int particleBudget = -1;
    // The 3D views draw at this fraction of the window's pixels and are stretched to it; the UI
    // always draws at full size. Clamped to 0.25..1.
    float renderScale = 1.0f;

    // The cheapest look that still shows the game clearly: no shadows or screen effects, one mip
    // level per lookup, three quarters of the pixels, a few hundred particles.
    static RenderQuality Lighter();
    // The distance limit for `layer` after this record's cap (0: no limit).
    float CapDistance(int layer, float cameraDistance) const;
    float clampedRenderScale() const;
    bool operator==(const RenderQuality&) const = default;
};

}  // namespace rv
