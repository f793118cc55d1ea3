#pragma once
// Placed in a scene: how that scene's navigation mesh is built at load (the agent it is built
// for, the voxel sizes) and which layers hold its static walkable geometry.
#include <string>
#include <vector>

#include "platform/nav/NavMeshSettings.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"

namespace rv {

class NavMeshConfig : public Component {
public:
    static void DescribeFields(FieldTable& fields);

    float agentRadius = NavMeshSettings{}.agentRadius;
    float agentHeight = NavMeshSettings{}.agentHeight;
    float agentMaxClimb = NavMeshSettings{}.agentMaxClimb;
    float agentMaxSlope = NavMeshSettings{}.agentMaxSlope;
    float cellSize = NavMeshSettings{}.cellSize;
    float cellHeight = NavMeshSettings{}.cellHeight;
    int tileSize = NavMeshSettings{}.tileSize;
    float minRegionArea = NavMeshSettings{}.minRegionArea;
    float mergeRegionArea = NavMeshSettings{}.mergeRegionArea;
    // Layer names whose static colliders are walkable geometry; empty means every layer except
    // "Ignore Raycast".
    std::vector<std::string> layers;
    // Content path of the mesh built with the content for this geometry (tools/generate_navmesh);
    // empty when the mesh is built at load. A mesh for other geometry is not used.
    std::string shippedMesh;

    NavMeshSettings Settings() const;
    // The layer mask of `layers`; unknown names are logged and left out.
    uint32_t LayerMask() const;
};

}  // namespace rv
