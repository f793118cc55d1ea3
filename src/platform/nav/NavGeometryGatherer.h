#pragma once
// Collects a scene's static walkable geometry (by layer) and its off-mesh links into the triangle
// soup the mesh builder takes. What counts as geometry is decided by shape readers: each looks at
// one component and, if it is a static shape it understands, appends its triangles.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/nav/NavGeometry.h"

namespace rv {

class Component;
class OffMeshLink;
class World;

class NavGeometryGatherer {
public:
    // True when the reader handled the component (it appended triangles or chose to skip it).
    using ShapeReader = std::function<bool(const Component&, NavGeometry&)>;

    // The process-wide readers (registered at start-up next to the shapes they read).
    static std::vector<ShapeReader>& Readers();
    static bool AddReader(ShapeReader reader);

    // Geometry of active objects whose layer is in `layerMask`, and every active, enabled link.
    // `links` receives the link components in the order of their ids (id = index + 1).
    static NavGeometry Gather(const World& world, uint32_t layerMask, std::vector<OffMeshLink*>* links = nullptr);
};

}  // namespace rv
