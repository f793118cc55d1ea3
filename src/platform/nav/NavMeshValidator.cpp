/*
 * Decides whether bytes can go to Detour as mesh parameters or as a tile, answering with an empty
 * string for yes and with the first problem found for no. The order of the tile checks carries the
 * proof: the header's counts are checked first, then the layout computed from them must match the
 * byte size exactly, and only then do later checks index into the arrays. Those in turn bound
 * every vertex and neighbour index before the shape check follows them. Reordering them would let
 * a check read outside the data.
 */
#include "platform/nav/NavMeshValidator.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "DetourNavMesh.h"
#include "platform/core/Str.h"
#include "platform/nav/NavMeshSettings.h"

namespace rv {

namespace {

// Reads by copy: the bytes come from a file and need not be aligned.
template <typename T>
T At(const unsigned char* data, uint64_t offset) {
    T value;
    std::memcpy(&value, data + offset, sizeof(T));
    return value;
}

// Rounds up to a multiple of four: 5 becomes 8 (5 + 3 = 8), while 8 stays 8 (11 with its low two
// bits cleared).
uint64_t Align4(uint64_t n) { return (n + 3) & ~uint64_t{3}; }

// The bits needed to number n things from zero: 1 gives 0, 128 gives 7, 129 gives 8. The shift is
// 64 bits wide so that an n near the top of int still ends the loop.
int BitsFor(int n) {
    int bits = 0;
    while ((int64_t{1} << bits) < n) ++bits;
    return bits;
}

// Finite and within the world's reach.
bool Finite(const float* v, int n) {
    // Both tests are needed: a NaN compares false with the limit and would pass on the magnitude
    // test alone.
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i]) || std::fabs(v[i]) > NavMeshValidator::kMaxCoordinate) return false;
    return true;
}

// Where each array of a tile starts, laid out as Detour lays them out.
struct TileLayout {
    // Byte offsets from the start of the tile; end is the size the whole tile must have.
    uint64_t verts, polys, links, detailMeshes, detailVerts, detailTris, bvTree, offMeshCons, end;

    // Each array starts where the one before it ends, rounded up to four bytes: 10 vertices take
    // 120 bytes, so polys lies 120 after verts. The counts must not be negative, since the casts
    // would turn such a count into a huge one; CheckHeader sees to that before it builds a layout.
    explicit TileLayout(const dtMeshHeader& h) {
        verts = Align4(sizeof(dtMeshHeader));
        polys = verts + Align4(sizeof(float) * 3 * static_cast<uint64_t>(h.vertCount));
        links = polys + Align4(sizeof(dtPoly) * static_cast<uint64_t>(h.polyCount));
        detailMeshes = links + Align4(sizeof(dtLink) * static_cast<uint64_t>(h.maxLinkCount));
        detailVerts = detailMeshes + Align4(sizeof(dtPolyDetail) * static_cast<uint64_t>(h.detailMeshCount));
        detailTris = detailVerts + Align4(sizeof(float) * 3 * static_cast<uint64_t>(h.detailVertCount));
        bvTree = detailTris + Align4(4 * static_cast<uint64_t>(h.detailTriCount));
        offMeshCons = bvTree + Align4(sizeof(dtBVNode) * static_cast<uint64_t>(h.bvNodeCount));
        end = offMeshCons + Align4(sizeof(dtOffMeshConnection) * static_cast<uint64_t>(h.offMeshConCount));
    }
};

std::string CheckHeader(const dtMeshHeader& h, size_t size, const dtNavMeshParams& params) {
    if (h.magic != DT_NAVMESH_MAGIC) return "not a navigation tile";
    if (h.version != DT_NAVMESH_VERSION) return Str("tile format ", h.version, " instead of ", DT_NAVMESH_VERSION);
    // offMeshBase is a polygon index, not a count, but it too has to be zero or more for the sums
    // below and the loops over ground polygons.
    const int counts[] = {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                          h.detailTriCount, h.bvNodeCount, h.offMeshConCount, h.offMeshBase};
    for (int c : counts)
        if (c < 0) return "a negative count";
    if (h.polyCount == 0 || h.polyCount > params.maxPolys)
        return Str(h.polyCount, " polygons where the mesh allows 1 to ", params.maxPolys);
    // Polygons store their vertex indices in 16 bits.
    if (h.vertCount >= 0xffff) return Str(h.vertCount, " vertices (at most 65534)");
    // Detour threads its free list through the links and writes the last one unconditionally.
    if (h.maxLinkCount == 0) return "no room for links";
    // Ground polygons come first and link polygons fill the rest: with 40 polygons and 3 links,
    // offMeshBase must be 37. This also keeps offMeshBase within polyCount, which the loops over
    // ground polygons rely on. The sum is done in 64 bits so it cannot overflow.
    if (static_cast<int64_t>(h.offMeshBase) + h.offMeshConCount != h.polyCount)
        return Str("off-mesh polygons from ", h.offMeshBase, " with ", h.offMeshConCount, " links do not end at polygon ",
                   h.polyCount);
    // One detail mesh for each ground polygon lets CheckDetail use the same index for both arrays.
    if (h.detailMeshCount != h.offMeshBase)
        return Str(h.detailMeshCount, " detail meshes for ", h.offMeshBase, " ground polygons");
    if (h.layer < 0) return "a negative layer";
    const float floats[] = {h.walkableHeight, h.walkableRadius, h.walkableClimb, h.bmin[0], h.bmin[1], h.bmin[2],
                            h.bmax[0],        h.bmax[1],        h.bmax[2],       h.bvQuantFactor};
    if (!Finite(floats, static_cast<int>(std::size(floats)))) return "a header value that is not a number within the world";
    for (int k = 0; k < 3; ++k)
        if (h.bmin[k] > h.bmax[k]) return "its bounds are inside out";
    if (h.bvNodeCount > 0) {
        // Queries quantise positions in the tile to 16 bits by this factor.
        if (!(h.bvQuantFactor > 0.0f)) return "a bounding tree without a scale";
        // A 32 m wide tile with a factor of 4 reaches 128 and fits; the same tile with a factor of
        // 4000 would reach 128000 and be refused.
        for (int k = 0; k < 3; ++k)
            if (static_cast<double>(h.bmax[k] - h.bmin[k]) * h.bvQuantFactor > 65535.0)
                return "a bounding tree scale too fine for its bounds";
    }
    // An exact match, not just enough room, is what lets the later checks read any array element
    // below its count without testing the size again.
    const uint64_t expected = TileLayout(h).end;
    if (expected != size) return Str("its counts need ", expected, " bytes but it has ", size);
    return {};
}

// A ray cast walks from polygon to polygon through shared edges and stops only when it leaves
// the mesh or passes its end: polygons that are not convex, or neighbours that do not share the
// edge between them, can send it round in circles for ever.
std::string CheckShapes(const unsigned char* data, const dtMeshHeader& h, const TileLayout& at) {
    // A vertex is three packed floats, 12 bytes, with axis 0, 1 and 2 for x, y and z.
    auto vertex = [&](int v, int axis) { return At<float>(data, at.verts + v * 12ull + axis * 4ull); };
    auto polygon = [&](int i) { return At<dtPoly>(data, at.polys + sizeof(dtPoly) * static_cast<uint64_t>(i)); };
    for (int i = 0; i < h.offMeshBase; ++i) {
        const dtPoly poly = polygon(i);
        const int n = poly.vertCount;
        // Counts the corners that turn each way, seen from above. A convex outline turns one way
        // only; which way it is does not matter here.
        int turnsLeft = 0, turnsRight = 0;
        for (int k = 0; k < n; ++k) {
            const int a = poly.verts[k], b = poly.verts[(k + 1) % n], c = poly.verts[(k + 2) % n];
            const double ux = vertex(b, 0) - vertex(a, 0), uz = vertex(b, 2) - vertex(a, 2);
            const double vx = vertex(c, 0) - vertex(b, 0), vz = vertex(c, 2) - vertex(b, 2);
            // Cross product of two successive edges on the ground plane. For corners (0,0), (1,0),
            // (1,1) the edges are (1,0) and (0,1), giving 1 * 1 - 0 * 0 = 1, a positive turn.
            const double cross = ux * vz - uz * vx;
            const double scale = std::sqrt((ux * ux + uz * uz) * (vx * vx + vz * vz));
            // Dividing cross by scale would give the sine of the turn, so this ignores bends under
            // about 0.0001 radians whatever the edge lengths. An edge of zero length makes both
            // sides 0 and is skipped too.
            if (std::fabs(cross) <= 1e-4 * scale) continue;  // straight on
            (cross > 0.0 ? turnsLeft : turnsRight)++;
        }
        if (turnsLeft > 0 && turnsRight > 0) return Str("polygon ", i, " is not convex");
        if (turnsLeft == 0 && turnsRight == 0) return Str("polygon ", i, " has no area");
        for (int k = 0; k < n; ++k) {
            const unsigned short nei = poly.neis[k];
            // Zero marks an edge without a neighbour and DT_EXT_LINK an edge on the tile's border;
            // neither names a polygon of this tile.
            if (nei == 0 || (nei & DT_EXT_LINK)) continue;
            // Neighbours are stored one-based. CheckPolygons has already made sure that this index
            // is a ground polygon.
            const int j = nei - 1;
            const dtPoly other = polygon(j);
            // The neighbour must hold the same edge in the opposite direction and point back. If
            // polygon 2 has an edge from vertex 5 to 6, its neighbour needs an edge from 6 to 5
            // whose entry is 3, which is 2 + 1.
            bool shared = false;
            for (int m = 0; m < other.vertCount && !shared; ++m)
                shared = other.neis[m] == i + 1 && other.verts[m] == poly.verts[(k + 1) % n] &&
                         other.verts[(m + 1) % other.vertCount] == poly.verts[k];
            if (j == i || !shared) return Str("polygon ", i, " and its neighbour ", j, " do not share an edge");
        }
    }
    return {};
}

std::string CheckPolygons(const unsigned char* data, const dtMeshHeader& h, const TileLayout& at) {
    for (int v = 0; v < h.vertCount; ++v) {
        const float p[3] = {At<float>(data, at.verts + v * 12ull), At<float>(data, at.verts + v * 12ull + 4),
                            At<float>(data, at.verts + v * 12ull + 8)};
        if (!Finite(p, 3)) return Str("vertex ", v, " is not a number within the world");
    }
    // With 100 vertices and 3 links this is 94: the ground may use 0 to 93, the first link owns 94
    // and 95, the second 96 and 97.
    const int linkVerts = h.vertCount - 2 * h.offMeshConCount;  // where the links' own vertices start
    if (linkVerts < 0) return Str(h.offMeshConCount, " links need more than the ", h.vertCount, " vertices");
    for (int i = 0; i < h.polyCount; ++i) {
        const auto poly = At<dtPoly>(data, at.polys + sizeof(dtPoly) * static_cast<uint64_t>(i));
        const bool ground = i < h.offMeshBase;
        const unsigned char type = poly.getType();
        if (type != (ground ? DT_POLYTYPE_GROUND : DT_POLYTYPE_OFFMESH_CONNECTION))
            return Str("polygon ", i, " is of type ", int(type));
        // The corner count has to be settled before the loop below, which uses it to index the
        // polygon's fixed-size arrays.
        if (ground ? (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON) : poly.vertCount != 2)
            return Str("polygon ", i, " has ", int(poly.vertCount), " corners");
        for (int k = 0; k < poly.vertCount; ++k) {
            if (poly.verts[k] >= h.vertCount) return Str("polygon ", i, " uses vertex ", poly.verts[k], " of ", h.vertCount);
            // Detour moves a link's end vertices onto the mesh as it adds the tile: they must be
            // the link's own (two each, after the ground's), or loading would bend the ground.
            const int own = linkVerts + 2 * (i - h.offMeshBase) + k;
            if (ground ? poly.verts[k] >= linkVerts : poly.verts[k] != own)
                return Str("polygon ", i, " uses vertex ", poly.verts[k], ground ? " of a link" : " of another link");
            const unsigned short nei = poly.neis[k];
            if (nei & DT_EXT_LINK) {
                // The low bits of a border edge name one of eight directions, 0 to 7.
                if ((nei & 0x7fff) > 7) return Str("polygon ", i, " has an outer edge towards side ", nei & 0x7fff);
            } else if (nei > h.offMeshBase) {
                // The index is one-based, so a value equal to offMeshBase is still the last ground
                // polygon and passes.
                return Str("polygon ", i, " neighbours polygon ", nei - 1, " of ", h.offMeshBase);
            }
        }
    }
    // Runs last because it follows vertex and neighbour indices without checking them again.
    return CheckShapes(data, h, at);
}

std::string CheckDetail(const unsigned char* data, const dtMeshHeader& h, const TileLayout& at) {
    for (int v = 0; v < h.detailVertCount; ++v) {
        const float p[3] = {At<float>(data, at.detailVerts + v * 12ull), At<float>(data, at.detailVerts + v * 12ull + 4),
                            At<float>(data, at.detailVerts + v * 12ull + 8)};
        if (!Finite(p, 3)) return Str("detail vertex ", v, " is not a number within the world");
    }
    for (int i = 0; i < h.detailMeshCount; ++i) {
        const auto d = At<dtPolyDetail>(data, at.detailMeshes + sizeof(dtPolyDetail) * static_cast<uint64_t>(i));
        // The sums are 64 bits wide: in 32 bits, a base near the top of the range plus a small
        // count would wrap round to a small number and pass.
        if (uint64_t{d.vertBase} + d.vertCount > static_cast<uint64_t>(h.detailVertCount) ||
            uint64_t{d.triBase} + d.triCount > static_cast<uint64_t>(h.detailTriCount))
            return Str("detail mesh ", i, " reaches past the detail arrays");
        const auto poly = At<dtPoly>(data, at.polys + sizeof(dtPoly) * static_cast<uint64_t>(i));
        // Triangle corners below the polygon's own corner count mean its vertices, and higher ones
        // the detail vertices. Five corners and two detail vertices allow 0 to 6.
        const int corners = poly.vertCount + d.vertCount;
        // Detour's nearest point off a polygon walks the detail edges on its outline and reads
        // through a null pointer when there are none.
        bool outline = false;
        for (unsigned t = 0; t < d.triCount; ++t) {
            // A detail triangle is four bytes: three corner indices, then a byte with two flag
            // bits for each edge, so edge 1 is read after a shift by 2.
            const uint64_t tri = at.detailTris + (uint64_t{d.triBase} + t) * 4;
            for (int k = 0; k < 3; ++k)
                if (data[tri + k] >= corners) return Str("detail mesh ", i, " uses corner ", int(data[tri + k]), " of ", corners);
            for (int edge = 0; edge < 3; ++edge) outline |= ((data[tri + 3] >> (edge * 2)) & DT_DETAIL_EDGE_BOUNDARY) != 0;
        }
        if (!outline) return Str("detail mesh ", i, " has no outline edge");
    }
    return {};
}

std::string CheckLinksAndTree(const unsigned char* data, const dtMeshHeader& h, const TileLayout& at) {
    for (int n = 0; n < h.bvNodeCount; ++n) {
        const auto node = At<dtBVNode>(data, at.bvTree + sizeof(dtBVNode) * static_cast<uint64_t>(n));
        // A node with an index of zero or more is a leaf naming a ground polygon. A negative one
        // says how many nodes to skip when its box is missed: of 10 nodes, node 7 may skip at most
        // 3, which lands on the end. Negating in 64 bits keeps the lowest int from overflowing.
        if (node.i >= 0 ? node.i >= h.offMeshBase : -static_cast<int64_t>(node.i) > h.bvNodeCount - n)
            return Str("bounding tree node ", n, " points at ", node.i);
    }
    for (int c = 0; c < h.offMeshConCount; ++c) {
        const auto con = At<dtOffMeshConnection>(data, at.offMeshCons + sizeof(dtOffMeshConnection) * static_cast<uint64_t>(c));
        // Each link has its own polygon, in order: Detour finds a link from its polygon by that.
        if (con.poly != h.offMeshBase + c) return Str("off-mesh link ", c, " names polygon ", con.poly);
        // The six floats are the link's two end points, one after the other.
        if (!Finite(con.pos, 6) || !std::isfinite(con.rad) || con.rad < 0.0f) return Str("off-mesh link ", c, " has bad ends");
    }
    return {};
}

}  // namespace

std::string NavMeshValidator::CheckParams(const dtNavMeshParams& p) {
    if (!Finite(p.orig, 3)) return "the origin is not a number within the world";
    // Squareness is compared exactly, with no tolerance, because CheckSettingsFit later looks only
    // at the width.
    if (!std::isfinite(p.tileWidth) || !(p.tileWidth >= kMinTileWidth) || p.tileWidth > kMaxCoordinate ||
        p.tileHeight != p.tileWidth)
        return Str("tiles of ", p.tileWidth, " x ", p.tileHeight, " m (square, ", kMinTileWidth, " m or more)");
    if (p.maxTiles < 1 || p.maxTiles > (1 << kMaxTileBits)) return Str(p.maxTiles, " tiles (1 to ", 1 << kMaxTileBits, ")");
    if (p.maxPolys < 1 || p.maxPolys > (1 << kIndexBits)) return Str(p.maxPolys, " polygons a tile");
    // Tile and polygon numbers share the bits: 16384 tiles take 14 of the 22 and leave 8, so at
    // most 256 polygons a tile. Each limit above can hold on its own while the two together do not
    // fit.
    if (BitsFor(p.maxTiles) + BitsFor(p.maxPolys) > kIndexBits)
        return Str(p.maxTiles, " tiles of ", p.maxPolys, " polygons do not fit a polygon reference");
    return {};
}

std::string NavMeshValidator::CheckSettingsFit(const dtNavMeshParams& params, const NavMeshSettings& settings) {
    const float edge = static_cast<float>(settings.tileSize) * settings.cellSize;
    if (!(std::fabs(edge - params.tileWidth) <= 1e-3f * params.tileWidth))
        return Str("tiles of ", params.tileWidth, " m built with ", settings.tileSize, " cells of ", settings.cellSize, " m");
    return {};
}

std::string NavMeshValidator::CheckTile(const unsigned char* data, size_t size, const dtNavMeshParams& params) {
    // Has to come before the header is copied, which reads that many bytes whatever the size is.
    if (size < sizeof(dtMeshHeader)) return "shorter than a tile header";
    const auto header = At<dtMeshHeader>(data, 0);
    if (std::string bad = CheckHeader(header, size, params); !bad.empty()) return bad;
    const TileLayout at(header);
    if (std::string bad = CheckPolygons(data, header, at); !bad.empty()) return bad;
    if (std::string bad = CheckDetail(data, header, at); !bad.empty()) return bad;
    return CheckLinksAndTree(data, header, at);
}

}  // namespace rv
