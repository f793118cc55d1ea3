/*
 * Builds the lighter quality record and resolves a record's raw values into usable limits.
 */
#include "platform/render/RenderQuality.h"

#include <algorithm>

namespace rv {

RenderQuality RenderQuality::Lighter() {
    RenderQuality q;
    q.shadowMapSize = 0;
    q.trilinearFiltering = false;
    q.postProcessing = false;
    q.particleBudget = 400;
    q.renderScale = 0.75f;
    return q;
}

float RenderQuality::CapDistance(int layer, float cameraDistance) const {
    if (layer < 0 || layer >= kLayers) return cameraDistance;
    float cap = layerDrawDistances[static_cast<size_t>(layer)];
    // Zero means no limit, so a plain min would fail: cap 150 gives 150 for camera 0, 100 for
    // camera 100.
    if (cap <= 0.0f) return cameraDistance;
    if (cameraDistance <= 0.0f) return cap;
    return std::min(cap, cameraDistance);
}

float RenderQuality::clampedRenderScale() const { return std::clamp(renderScale, 0.25f, 1.0f); }

}  // namespace rv
