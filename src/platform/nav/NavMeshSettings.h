#pragma once
// How a navigation mesh is built: the agent it is built for, the voxel grid and the tiling.
// Distances are metres, the slope is degrees.
#include "platform/nav/NavHash.h"

namespace rv {

struct NavMeshSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;  // highest ledge an agent steps up or down
    float agentMaxSlope = 45.0f;
    float cellSize = 0.25f;      // voxel size across the ground
    float cellHeight = 0.1f;     // voxel size upwards
    int tileSize = 128;          // tile edge in cells; large maps are built tile by tile
    float minRegionArea = 2.0f;     // square metres: smaller islands are dropped
    float mergeRegionArea = 20.0f;  // square metres: smaller regions merge into neighbours
    float maxEdgeLength = 12.0f;
    float maxEdgeError = 1.3f;      // in cells
    float detailSampleDistance = 6.0f;  // in cells
    float detailSampleMaxError = 1.0f;  // in cells

    void HashInto(NavHash& h) const {
        h.Value(agentRadius);
        h.Value(agentHeight);
        h.Value(agentMaxClimb);
        h.Value(agentMaxSlope);
        h.Value(cellSize);
        h.Value(cellHeight);
        h.Value(tileSize);
        h.Value(minRegionArea);
        h.Value(mergeRegionArea);
        h.Value(maxEdgeLength);
        h.Value(maxEdgeError);
        h.Value(detailSampleDistance);
        h.Value(detailSampleMaxError);
    }
};

}  // namespace rv
