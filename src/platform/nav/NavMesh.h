#pragma once
// A built navigation mesh (Detour tiles) with the queries the game asks of it: paths, straight
// paths, walkability ray casts, the nearest point within a distance and the mesh vertices.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/nav/NavMeshHit.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/NavPath.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;
typedef unsigned int dtPolyRef;

namespace rv {

class NavMesh {
public:
    // Polygon flags: every walkable polygon carries Walk (Detour's default filter skips flag 0);
    // an off-mesh link switched off loses it.
    static constexpr unsigned short kFlagWalk = 1;
    static constexpr int kMaxPathPolys = 256;

    // Takes ownership of a Detour mesh.
    NavMesh(dtNavMesh* mesh, const NavMeshSettings& settings);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    const NavMeshSettings& settings() const { return settings_; }
    dtNavMesh* detour() const { return mesh_; }
    dtNavMeshQuery* query() const { return query_; }
    const dtQueryFilter& filter() const { return *filter_; }
    int tileCount() const;
    int polygonCount() const;
    int linkCount() const;

    // Nearest point on the mesh within `maxDistance` of `position` (a sphere, not a box).
    bool SamplePosition(const Vector3& position, float maxDistance, NavMeshHit& hit) const;
    // Path between two points on (or near) the mesh; a destination that cannot be reached gives a
    // Partial path to the nearest reachable point. A destination on another island of the mesh is
    // known to be out of reach without a search.
    NavPathStatus CalculatePath(const Vector3& from, const Vector3& to, NavPath& path) const;
    // Walks a ray along the mesh surface from `from` towards `to`; true when a wall (the mesh edge)
    // stops it, with the stopping point in `hit`. False and the end point when it gets through.
    bool Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit) const;
    // Every polygon corner of the mesh, each once per tile (dynamic cover scans start from these).
    std::vector<Vector3> Vertices() const;
    // Vertices within `radius` of `center`.
    std::vector<Vector3> VerticesNear(const Vector3& center, float radius) const;

    // Switches an off-mesh link on or off by the id it was built with; false when unknown.
    bool SetLinkActive(uint32_t linkId, bool active);

    // Finds the polygon under or nearest to a point within a box of half size `extents`.
    dtPolyRef FindPoly(const Vector3& position, const Vector3& extents, Vector3* nearest) const;

    // Labels the islands: sets of polygons joined by edges or links (either way round), so no
    // path leaves one. Called once all tiles are in; until then every polygon shares one island.
    void IndexIslands();
    int islandCount() const { return static_cast<int>(islandTiles_.size()); }
    // The island of a polygon; -1 for an unknown reference or before IndexIslands.
    int IslandOf(dtPolyRef ref) const;

    // Cache form: mesh parameters, settings and each tile's data.
    std::vector<unsigned char> ToBytes() const;
    // Null (and a reason in `error`) when the bytes are not a mesh of this build.
    static std::unique_ptr<NavMesh> FromBytes(const std::vector<unsigned char>& bytes, std::string& error);

private:
    // The point of `island` nearest to `position` and its polygon (0 when the island is empty).
    dtPolyRef NearestOnIsland(int island, const Vector3& position, Vector3& nearest) const;

    dtNavMesh* mesh_;
    dtNavMeshQuery* query_;
    std::unique_ptr<dtQueryFilter> filter_;
    NavMeshSettings settings_;
    std::vector<int> tileFirstPoly_;               // by tile index: its first polygon in polyIsland_, -1 if empty
    std::vector<int> polyIsland_;                  // by polygon, tile after tile
    std::vector<std::vector<int>> islandTiles_;    // by island: the tiles holding its polygons
};

}  // namespace rv
