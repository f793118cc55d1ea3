#pragma once
// Counters of the last rendered frame, for benchmarks and tests of culling and batching.
namespace rv {

struct RenderStats {
    int views = 0;
    int drawCalls = 0;     // every draw the backend issued (instanced draws count once)
    int instances = 0;     // mesh instances drawn
    int triangles = 0;
    int dynamicBatches = 0;
    int uiQuads = 0;
    int shadowRedraws = 0; // times the cached shadow picture of the still casters was drawn again
    int shadowTilesRedrawn = 0;  // of its 64 tiles, over those redraws
    int culled = 0;        // mesh renderers rejected by mask, distance or frustum (filled by RenderSystem)
};

}  // namespace rv
