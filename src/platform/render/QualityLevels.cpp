#include "platform/render/QualityLevels.h"

#include <algorithm>

namespace rv {

namespace {

// The layers whose objects thin out with distance: props, vehicles, characters and the like
// (11..16); the city's ground and buildings always reach the far plane.
void CapLayers(RenderQuality& q, const std::array<float, 6>& from11) {
    for (size_t i = 0; i < from11.size(); ++i) q.layerDrawDistances[11 + i] = from11[i];
}

RenderQuality Fastest() {
    RenderQuality q = RenderQuality::Lighter();
    q.particleBudget = 200;
    q.renderScale = 0.5f;
    CapLayers(q, {150, 500, 0, 200, 275, 75});
    return q;
}

RenderQuality Simple() {
    RenderQuality q;
    q.shadowMapSize = 1024;
    q.trilinearFiltering = false;
    q.postProcessing = false;
    q.particleBudget = 600;
    q.renderScale = 0.8f;
    CapLayers(q, {300, 750, 0, 500, 700, 150});
    return q;
}

RenderQuality Fantastic() {
    RenderQuality q;
    q.shadowMapSize = 2048;
    return q;
}

// A browser build draws into a page: the same steps with half the shadow texels and particles.
RenderQuality ForBrowser(RenderQuality q) {
    q.shadowMapSize /= 2;
    if (q.particleBudget > 0) q.particleBudget /= 2;
    else q.particleBudget = 800;
    return q;
}

}  // namespace

const std::vector<std::string>& QualityLevels::Names() {
    static const std::vector<std::string> names = {"Fastest", "Simple", "Fantastic",
                                                   "WebGLFastest", "WebGLSimple", "WebGLFantastic"};
    return names;
}

std::optional<RenderQuality> QualityLevels::Find(const std::string& aName) {
    if (aName == "Fastest") return Fastest();
    if (aName == "Simple") return Simple();
    if (aName == "Fantastic") return Fantastic();
    if (aName == "WebGLFastest") return ForBrowser(Fastest());
    if (aName == "WebGLSimple") return ForBrowser(Simple());
    if (aName == "WebGLFantastic") return ForBrowser(Fantastic());
    return std::nullopt;
}

}  // namespace rv
