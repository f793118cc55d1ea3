/*
 * Cuts the bounds of a triangle soup into a grid of square tiles, sorts the triangles into the
 * tiles they touch, and has Recast voxelise one tile at a time into polygons that Detour packs and
 * connects. Settings and bounds are checked first; the tile count then decides how many polygons a
 * tile may hold. Recast's working buffers last for one tile, while its log outlives the loop to
 * supply the failure text. A failure in one tile abandons the whole mesh: the result is null and
 * error_ holds the reason. Islands are indexed last, on the finished mesh.
 */
#include "platform/nav/NavMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "DetourAlloc.h"
#include "DetourNavMesh.h"
#include "DetourNavMeshBuilder.h"
#include "Recast.h"
#include "platform/core/Log.h"

namespace rv {

namespace {

// Keeps Recast's error lines so a failed build can say why.
class RecastLog : public rcContext {
public:
    // The base constructor's true turns on logging and timers together. Logging must stay on, or
    // Recast never calls doLog.
    RecastLog() : rcContext(true) { enableTimer(false); }
    std::string lastError;

protected:
    // A later error overwrites an earlier one; warnings and progress messages are dropped.
    void doLog(const rcLogCategory category, const char* msg, const int) override {
        if (category == RC_LOG_ERROR) lastError = msg;
    }
};

// Recast's intermediate results for one tile, in the order they are built. The destructor frees
// them on every way out of a tile, including the error returns; Recast's free functions accept the
// null of a stage that was not reached.
struct Scratch {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* polys = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    ~Scratch() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

// Smallest number of bits whose power of two is at least n: 5 gives 3 (8 >= 5), 8 also gives 3,
// and 1 gives 0.
int NextPow2Bits(int n) {
    int bits = 0;
    while ((1 << bits) < n) ++bits;
    return bits;
}

}  // namespace

std::string NavMeshBuilder::CheckSettings(const NavMeshSettings& s) {
    // A plain comparison would let infinity through, so finiteness is tested as well.
    auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
    if (!positive(s.agentRadius)) return "agent radius must be above 0";
    if (!positive(s.agentHeight)) return "agent height must be above 0";
    if (!std::isfinite(s.agentMaxClimb) || s.agentMaxClimb < 0.0f) return "agent climb must not be negative";
    if (!std::isfinite(s.agentMaxSlope) || s.agentMaxSlope < 0.0f || s.agentMaxSlope >= 90.0f)
        return "agent slope must be in [0, 90) degrees";
    if (!positive(s.cellSize) || !positive(s.cellHeight)) return "cell size and height must be above 0";
    if (s.tileSize < 16 || s.tileSize > 1024) return "tile size must be 16 to 1024 cells";
    // Both ratios are the agent's size in cells. A radius of 0.4 with cells of 0.005 is 80 cells
    // and is refused.
    if (s.agentRadius / s.cellSize > 64.0f || s.agentHeight / s.cellHeight > 250.0f)
        return "cells too small for the agent (radius over 64 cells or height over 250 cells)";
    return {};
}

std::unique_ptr<NavMesh> NavMeshBuilder::Build(const NavGeometry& geometry, const NavMeshSettings& s) {
    error_.clear();
    if (std::string bad = CheckSettings(s); !bad.empty()) {
        error_ = "bad settings: " + bad;
        return nullptr;
    }
    Vector3 gmin, gmax;
    if (!geometry.Bounds(gmin, gmax)) {
        error_ = "no walkable geometry";
        return nullptr;
    }

    // Rounding goes against the agent, so the grid never grants room it lacks. With cells of 0.25,
    // a height of 1.8 (7.2 cells) becomes 8, a climb of 0.4 (1.6 cells) becomes 1 and a radius of
    // 0.4 becomes 2.
    const int walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    const int walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    const int walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    // Cells voxelised beyond each tile side. Erosion eats walkableRadius cells inwards from any
    // edge, so without this margin the tile's own sides would be eroded like walls and
    // neighbouring tiles would not meet.
    const int borderSize = walkableRadius + 3;
    const float tileWorld = static_cast<float>(s.tileSize) * s.cellSize;

    int gridW = 0, gridH = 0;
    rcCalcGridSize(&gmin.x, &gmax.x, s.cellSize, &gridW, &gridH);
    // Rounds up so a partly filled last tile counts: 130 cells at 64 per tile give 193 / 64 = 3. A
    // flat extent of 0 cells still gets one tile.
    const int tilesX = std::max(1, (gridW + s.tileSize - 1) / s.tileSize);
    const int tilesZ = std::max(1, (gridH + s.tileSize - 1) / s.tileSize);
    const int tileBits = NextPow2Bits(tilesX * tilesZ);
    // Poly refs are 32 bits: tile and polygon indices share 22 of them, the rest is the salt.
    if (tileBits > 14) {
        error_ = "map too large for these settings: " + std::to_string(tilesX * tilesZ) + " tiles (raise the tile size)";
        return nullptr;
    }
    // More tiles leave fewer polygons for each: 100 x 50 = 5000 tiles need 13 bits, leaving 9, or
    // 512 polygons per tile. The remaining 10 bits are the smallest salt Detour's init accepts.
    const int polyBits = 22 - tileBits;

    dtNavMeshParams params{};
    params.orig[0] = gmin.x;
    params.orig[1] = gmin.y;
    params.orig[2] = gmin.z;
    params.tileWidth = tileWorld;
    params.tileHeight = tileWorld;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << polyBits;
    dtNavMesh* detourMesh = dtAllocNavMesh();
    // Nothing owns the Detour mesh yet, so this path frees it by hand; dtFreeNavMesh accepts null.
    if (!detourMesh || dtStatusFailed(detourMesh->init(&params))) {
        dtFreeNavMesh(detourMesh);
        error_ = "cannot set up the tiled mesh";
        return nullptr;
    }
    // From here the NavMesh owns detourMesh, so the later error returns must not free it.
    auto mesh = std::make_unique<NavMesh>(detourMesh, s);

    // Triangles into the tiles their ground footprint (plus the border) overlaps.
    const std::vector<float>& verts = geometry.vertices();
    const std::vector<int>& tris = geometry.indices();
    const int vertCount = geometry.vertexCount();
    std::vector<std::vector<int>> tileTris(static_cast<size_t>(tilesX * tilesZ));
    const float border = static_cast<float>(borderSize) * s.cellSize;
    for (int t = 0; t < geometry.triangleCount(); ++t) {
        float minX = 1e30f, maxX = -1e30f, minZ = 1e30f, maxZ = -1e30f;
        for (int k = 0; k < 3; ++k) {
            const float* v = &verts[static_cast<size_t>(tris[t * 3 + k]) * 3];
            minX = std::min(minX, v[0]);
            maxX = std::max(maxX, v[0]);
            minZ = std::min(minZ, v[2]);
            maxZ = std::max(maxZ, v[2]);
        }
        // A triangle near a side lands in several tiles, because each tile's border needs it too.
        // With tiles of 16 and a border of 1.25, one spanning 15 to 15.5 gives floor(13.75 / 16) =
        // 0 and floor(16.75 / 16) = 1. Clamping handles the outer border and points exactly on the
        // far bound, which would index one tile too many.
        int x0 = std::clamp(static_cast<int>(std::floor((minX - border - gmin.x) / tileWorld)), 0, tilesX - 1);
        int x1 = std::clamp(static_cast<int>(std::floor((maxX + border - gmin.x) / tileWorld)), 0, tilesX - 1);
        int z0 = std::clamp(static_cast<int>(std::floor((minZ - border - gmin.z) / tileWorld)), 0, tilesZ - 1);
        int z1 = std::clamp(static_cast<int>(std::floor((maxZ + border - gmin.z) / tileWorld)), 0, tilesZ - 1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) tileTris[static_cast<size_t>(z) * static_cast<size_t>(tilesX) + static_cast<size_t>(x)].push_back(t);
    }

    // Off-mesh links go to every tile; Detour keeps each in the tile holding its start.
    const std::vector<NavLinkDesc>& links = geometry.links();
    // Parallel arrays in the layout Detour reads: entry i of each describes link i, and linkVerts
    // holds six floats per link, start before end.
    std::vector<float> linkVerts;
    std::vector<float> linkRadii;
    std::vector<unsigned short> linkFlags;
    std::vector<unsigned char> linkAreas, linkDirs;
    std::vector<unsigned int> linkIds;
    for (const NavLinkDesc& l : links) {
        linkVerts.insert(linkVerts.end(), {l.start.x, l.start.y, l.start.z, l.end.x, l.end.y, l.end.z});
        linkRadii.push_back(l.radius);
        linkFlags.push_back(NavMesh::kFlagWalk);
        linkAreas.push_back(0);
        linkDirs.push_back(l.bidirectional ? DT_OFFMESH_CON_BIDIR : 0);
        linkIds.push_back(l.id);
    }

    RecastLog ctx;
    const int total = tilesX * tilesZ;
    int done = 0;
    const bool large = total >= 16;
    int lastReportedQuarter = 0;
    std::vector<int> localTris;
    std::vector<unsigned char> areas;
    for (int tz = 0; tz < tilesZ; ++tz) {
        for (int tx = 0; tx < tilesX; ++tx) {
            const std::vector<int>& mine = tileTris[static_cast<size_t>(tz) * static_cast<size_t>(tilesX) + static_cast<size_t>(tx)];
            // Counted before the empty check, so tiles without triangles still advance the
            // progress.
            ++done;
            if (!mine.empty()) {
                rcConfig cfg{};
                cfg.cs = s.cellSize;
                cfg.ch = s.cellHeight;
                cfg.walkableSlopeAngle = s.agentMaxSlope;
                cfg.walkableHeight = walkableHeight;
                cfg.walkableClimb = walkableClimb;
                cfg.walkableRadius = walkableRadius;
                // Recast wants lengths and areas in cells: with cells of 0.25, an edge of 12 is 48
                // cells and a region area of 2 is 2 / 0.0625 = 32 cells.
                cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
                cfg.maxSimplificationError = s.maxEdgeError;
                cfg.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
                cfg.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (s.cellSize * s.cellSize));
                // Must not exceed DT_VERTS_PER_POLYGON, or dtCreateNavMeshData rejects the tile.
                cfg.maxVertsPerPoly = 6;
                cfg.tileSize = s.tileSize;
                cfg.borderSize = borderSize;
                cfg.width = s.tileSize + borderSize * 2;
                cfg.height = s.tileSize + borderSize * 2;
                // Zero turns off height sampling in the detail mesh; from 0.9 up the setting is a
                // multiple of the cell size.
                cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : s.cellSize * s.detailSampleDistance;
                cfg.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;
                // The box grows by the border on both sides and must agree with cfg.width. With 64
                // cells of 0.25 and a border of 5 cells, tile 1 runs from 14.75 to 33.25 past the
                // origin: 18.5, or 74 cells. Height spans the whole map, so all tiles share one
                // vertical origin.
                cfg.bmin[0] = gmin.x + static_cast<float>(tx) * tileWorld - border;
                cfg.bmin[1] = gmin.y;
                cfg.bmin[2] = gmin.z + static_cast<float>(tz) * tileWorld - border;
                cfg.bmax[0] = gmin.x + static_cast<float>(tx + 1) * tileWorld + border;
                cfg.bmax[1] = gmax.y;
                cfg.bmax[2] = gmin.z + static_cast<float>(tz + 1) * tileWorld + border;

                localTris.clear();
                for (int t : mine) localTris.insert(localTris.end(), {tris[t * 3], tris[t * 3 + 1], tris[t * 3 + 2]});
                const int ntris = static_cast<int>(mine.size());
                // rcMarkWalkableTriangles sets only the triangles within the slope limit and
                // leaves the rest as they were, so marks from the previous tile must be wiped.
                areas.assign(static_cast<size_t>(ntris), 0);

                Scratch w;
                // From here each stage runs only if the one before succeeded, so no later call
                // dereferences a missing buffer.
                bool ok = (w.solid = rcAllocHeightfield()) &&
                          rcCreateHeightfield(&ctx, *w.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
                if (ok) {
                    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), vertCount, localTris.data(), ntris,
                                            areas.data());
                    ok = rcRasterizeTriangles(&ctx, verts.data(), vertCount, localTris.data(), areas.data(), ntris,
                                              *w.solid, cfg.walkableClimb);
                }
                if (ok) {
                    // Order matters: this filter makes low obstacles such as kerbs walkable again,
                    // and after the ledge filter it would undo that filter's work.
                    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *w.solid);
                    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *w.solid);
                    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *w.solid);
                    ok = (w.chf = rcAllocCompactHeightfield()) &&
                         rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *w.solid, *w.chf);
                }
                // Erosion comes first, so regions cover only ground where the agent's centre fits.
                // Region building then needs the distance field.
                ok = ok && rcErodeWalkableArea(&ctx, cfg.walkableRadius, *w.chf) && rcBuildDistanceField(&ctx, *w.chf) &&
                     rcBuildRegions(&ctx, *w.chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea);
                ok = ok && (w.contours = rcAllocContourSet()) &&
                     rcBuildContours(&ctx, *w.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *w.contours);
                ok = ok && (w.polys = rcAllocPolyMesh()) && rcBuildPolyMesh(&ctx, *w.contours, cfg.maxVertsPerPoly, *w.polys);
                // The compact heightfield is still needed here: the detail mesh takes its surface
                // heights from it.
                ok = ok && (w.detail = rcAllocPolyMeshDetail()) &&
                     rcBuildPolyMeshDetail(&ctx, *w.polys, *w.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *w.detail);
                if (!ok) {
                    // A failed allocation of a result object logs nothing, so an empty lastError
                    // is reported as lack of memory.
                    error_ = "tile " + std::to_string(tx) + "," + std::to_string(tz) + " failed: " +
                             (ctx.lastError.empty() ? "out of memory" : ctx.lastError);
                    return nullptr;
                }
                // Vertex indices are 16 bits wide and 0xffff marks an unused polygon corner.
                if (w.polys->nverts >= 0xffff) {
                    error_ = "tile " + std::to_string(tx) + "," + std::to_string(tz) + " has too many vertices (lower the tile size)";
                    return nullptr;
                }
                // A polygon index above this limit would not fit the polygon bits of a reference.
                if (w.polys->npolys > params.maxPolys) {
                    error_ = "tile " + std::to_string(tx) + "," + std::to_string(tz) + " has too many polygons (lower the tile size)";
                    return nullptr;
                }
                // A tile whose ground was all filtered out is no error; it just adds nothing to
                // the mesh.
                if (w.polys->npolys > 0) {
                    for (int p = 0; p < w.polys->npolys; ++p) {
                        // Ground polygons get area 0, the same as the links, so the query filter
                        // applies one area cost to both. Recast leaves the flags for the caller to
                        // fill.
                        if (w.polys->areas[p] == RC_WALKABLE_AREA) w.polys->areas[p] = 0;
                        w.polys->flags[p] = NavMesh::kFlagWalk;
                    }
                    dtNavMeshCreateParams cp{};
                    cp.verts = w.polys->verts;
                    cp.vertCount = w.polys->nverts;
                    cp.polys = w.polys->polys;
                    cp.polyAreas = w.polys->areas;
                    cp.polyFlags = w.polys->flags;
                    cp.polyCount = w.polys->npolys;
                    cp.nvp = w.polys->nvp;
                    cp.detailMeshes = w.detail->meshes;
                    cp.detailVerts = w.detail->verts;
                    cp.detailVertsCount = w.detail->nverts;
                    cp.detailTris = w.detail->tris;
                    cp.detailTriCount = w.detail->ntris;
                    cp.offMeshConVerts = linkVerts.data();
                    cp.offMeshConRad = linkRadii.data();
                    cp.offMeshConFlags = linkFlags.data();
                    cp.offMeshConAreas = linkAreas.data();
                    cp.offMeshConDir = linkDirs.data();
                    cp.offMeshConUserID = linkIds.data();
                    cp.offMeshConCount = static_cast<int>(links.size());
                    // World units here, unlike the cell counts in cfg.
                    cp.walkableHeight = s.agentHeight;
                    cp.walkableRadius = s.agentRadius;
                    cp.walkableClimb = s.agentMaxClimb;
                    cp.tileX = tx;
                    cp.tileY = tz;
                    cp.tileLayer = 0;
                    // Taken from the polygon mesh, not from cfg: building the contours trimmed the
                    // border off, and Detour expects the bounds of the tile proper.
                    rcVcopy(cp.bmin, w.polys->bmin);
                    rcVcopy(cp.bmax, w.polys->bmax);
                    cp.cs = cfg.cs;
                    cp.ch = cfg.ch;
                    cp.buildBvTree = true;
                    unsigned char* data = nullptr;
                    int dataSize = 0;
                    if (!dtCreateNavMeshData(&cp, &data, &dataSize)) {
                        error_ = "tile " + std::to_string(tx) + "," + std::to_string(tz) + ": Detour refused the tile data";
                        return nullptr;
                    }
                    // With DT_TILE_FREE_DATA the mesh owns the data once the tile is added. On
                    // failure it still belongs to this code and is freed here.
                    if (dtStatusFailed(detourMesh->addTile(data, dataSize, DT_TILE_FREE_DATA, 0, nullptr))) {
                        dtFree(data);
                        error_ = "tile " + std::to_string(tx) + "," + std::to_string(tz) + " could not be added";
                        return nullptr;
                    }
                }
            }
            if (progress_) progress_(static_cast<float>(done) / static_cast<float>(total), done, total);
            // Integer division gives the quarter reached, so a large map logs four lines at most:
            // with 20 tiles, at 5, 10, 15 and 20.
            if (large && done * 4 / total > lastReportedQuarter) {
                lastReportedQuarter = done * 4 / total;
                Log::Info("NavMeshBuilder", Str("Building ", static_cast<int>(gmax.x - gmin.x), " x ",
                                                static_cast<int>(gmax.z - gmin.z), " m: tile ", done, " of ", total));
            }
        }
    }
    // Reached when each tile built without error yet none kept a polygon, for instance when all
    // the ground is too steep.
    if (mesh->polygonCount() == 0) {
        error_ = "the geometry has no walkable surface for this agent";
        return nullptr;
    }
    mesh->IndexIslands();
    return mesh;
}

}  // namespace rv
