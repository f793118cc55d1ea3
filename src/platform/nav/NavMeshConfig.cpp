/*
 * Turns the values set on a scene object into the two inputs a mesh build takes: a settings struct
 * and a layer bit mask. Both conversions read the fields afresh on each call and keep no state.
 */
#include "platform/nav/NavMeshConfig.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneObject.h"

namespace rv {

RV_COMPONENT_KIND(NavMeshConfig);

void NavMeshConfig::DescribeFields(FieldTable& f) {
    f.Add("agentRadius", &NavMeshConfig::agentRadius)
        .Add("agentHeight", &NavMeshConfig::agentHeight)
        .Add("agentMaxClimb", &NavMeshConfig::agentMaxClimb)
        .Add("agentMaxSlope", &NavMeshConfig::agentMaxSlope)
        .Add("cellSize", &NavMeshConfig::cellSize)
        .Add("cellHeight", &NavMeshConfig::cellHeight)
        .Add("tileSize", &NavMeshConfig::tileSize)
        .Add("minRegionArea", &NavMeshConfig::minRegionArea)
        .Add("mergeRegionArea", &NavMeshConfig::mergeRegionArea)
        .Add("layers", &NavMeshConfig::layers)
        .Add("shippedMesh", &NavMeshConfig::shippedMesh);
}

// maxEdgeLength, maxEdgeError and the two detailSample values have no field here, so they keep the
// defaults of NavMeshSettings.
NavMeshSettings NavMeshConfig::Settings() const {
    NavMeshSettings s;
    s.agentRadius = agentRadius;
    s.agentHeight = agentHeight;
    s.agentMaxClimb = agentMaxClimb;
    s.agentMaxSlope = agentMaxSlope;
    s.cellSize = cellSize;
    s.cellHeight = cellHeight;
    s.tileSize = tileSize;
    s.minRegionArea = minRegionArea;
    s.mergeRegionArea = mergeRegionArea;
    return s;
}

uint32_t NavMeshConfig::LayerMask() const {
    // Starts from all bits set and clears one. A list holding only unknown names takes the other
    // road and gives 0, not this default.
    if (layers.empty()) return ~(1u << Layers::IgnoreRaycast);
    uint32_t mask = 0;
    for (const std::string& name : layers) {
        int layer = Layers::NameToLayer(name);
        // Must come before the shift below: shifting by a negative count is undefined.
        if (layer < 0) {
            Log::Error("NavMeshConfig", Str("\"", gameObject()->name(), "\": unknown layer \"", name, "\" in layers"));
            continue;
        }
        mask |= 1u << layer;
    }
    return mask;
}

}  // namespace rv
