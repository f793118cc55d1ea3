/*
 * Wraps a Detour navigation mesh with its query object and filter, answers point, path, ray and
 * corner queries on it, and converts it to and from bytes. FromBytes checks the data, adds the
 * tiles and then calls IndexIslands, which sorts polygons into connected islands. CalculatePath
 * uses that index to spot targets out of reach and to find a substitute; until it is built every
 * polygon reports island -1. The index reflects links as they were when it was built, since
 * SetLinkActive changes polygon flags only.
 */
#include "platform/nav/NavMesh.h"

#include <algorithm>
#include <cstring>

#include "DetourAlloc.h"
#include "DetourNavMesh.h"
#include "DetourNavMeshQuery.h"
#include "platform/core/Str.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshValidator.h"

namespace rv {

namespace {
// Size of the node pool for path searches; a search that runs out of nodes ends with the best
// partial path found so far.
constexpr int kQueryNodes = 4096;
constexpr uint32_t kBytesMagic = 0x4D4E5652;  // "RVNM"
// Mesh parameters and settings are stored as raw memory, so a change to the layout of either
// struct needs a new number here.
constexpr uint32_t kBytesVersion = 1;

// Passes a vector to Detour as float[3], which relies on x, y and z lying side by side in that
// order.
const float* F(const Vector3& v) { return &v.x; }
Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }

// Appends the object's memory as it is, so T must be trivially copyable and hold no pointers that
// matter after loading.
template <typename T>
void Put(std::vector<unsigned char>& out, const T& v) {
    const auto* p = reinterpret_cast<const unsigned char*>(&v);
    out.insert(out.end(), p, p + sizeof(T));
}

// A bounds-checked cursor over the bytes. A read that does not fit returns false and leaves both
// the target and the position unchanged. It keeps a reference, so the vector must outlive the
// reader.
class ByteReader {
public:
    explicit ByteReader(const std::vector<unsigned char>& b) : bytes_(b) {}
    template <typename T>
    bool Get(T& v) {
        // pos_ never passes the end, so the subtraction cannot wrap. With 10 bytes and pos_ at 8,
        // a 4-byte read sees 2 < 4 and fails.
        if (bytes_.size() - pos_ < sizeof(T)) return false;
        std::memcpy(&v, bytes_.data() + pos_, sizeof(T));
        pos_ += sizeof(T);
        return true;
    }
    bool Get(unsigned char* dst, size_t n) {
        if (bytes_.size() - pos_ < n) return false;
        std::memcpy(dst, bytes_.data() + pos_, n);
        pos_ += n;
        return true;
    }
    bool AtEnd() const { return pos_ == bytes_.size(); }

private:
    const std::vector<unsigned char>& bytes_;
    size_t pos_ = 0;
};
}  // namespace

// Takes ownership of `mesh`, which must already be initialised. Tiles may still be added
// afterwards, because the query keeps a pointer to the mesh rather than a copy.
NavMesh::NavMesh(dtNavMesh* mesh, const NavMeshSettings& settings)
    : mesh_(mesh), query_(dtAllocNavMeshQuery()), filter_(std::make_unique<dtQueryFilter>()), settings_(settings) {
    query_->init(mesh_, kQueryNodes);
    // A polygon must carry this flag to pass the filter, which is how SetLinkActive closes a link
    // by setting its flags to 0.
    filter_->setIncludeFlags(kFlagWalk);
    filter_->setExcludeFlags(0);
}

NavMesh::~NavMesh() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

int NavMesh::tileCount() const {
    int n = 0;
    // The const pointer selects Detour's public getTile; the non-const overload is private.
    const dtNavMesh* m = mesh_;
    // The tile array has a fixed number of slots, and a slot without a header holds no tile.
    for (int i = 0; i < m->getMaxTiles(); ++i)
        if (const dtMeshTile* t = m->getTile(i); t && t->header) ++n;
    return n;
}

// Off-mesh links are included, since Detour stores each one as a polygon of its tile.
int NavMesh::polygonCount() const {
    int n = 0;
    const dtNavMesh* m = mesh_;
    for (int i = 0; i < m->getMaxTiles(); ++i)
        if (const dtMeshTile* t = m->getTile(i); t && t->header) n += t->header->polyCount;
    return n;
}

int NavMesh::linkCount() const {
    int n = 0;
    const dtNavMesh* m = mesh_;
    for (int i = 0; i < m->getMaxTiles(); ++i)
        if (const dtMeshTile* t = m->getTile(i); t && t->header) n += t->header->offMeshConCount;
    return n;
}

// Returns 0 both when the query fails and when nothing lies in the box; `nearest` is then left
// untouched. `extents` are half sizes, measured from `position` to each side.
dtPolyRef NavMesh::FindPoly(const Vector3& position, const Vector3& extents, Vector3* nearest) const {
    dtPolyRef ref = 0;
    float pt[3] = {position.x, position.y, position.z};
    if (dtStatusFailed(query_->findNearestPoly(F(position), F(extents), filter_.get(), &ref, pt))) return 0;
    if (ref && nearest) *nearest = V(pt);
    return ref;
}

bool NavMesh::SamplePosition(const Vector3& position, float maxDistance, NavMeshHit& hit) const {
    hit = {};
    // Written as a negation so that NaN is rejected along with negative distances.
    if (!(maxDistance >= 0.0f)) return false;
    Vector3 nearest;
    if (!FindPoly(position, {maxDistance, maxDistance, maxDistance}, &nearest)) return false;
    float d = Vector3::Distance(position, nearest);
    // The search covers a box, whose corners lie beyond the radius: with maxDistance 1, a point
    // offset by 0.9 in x and z is found but is about 1.27 away.
    if (d > maxDistance) return false;
    hit.hit = true;
    hit.position = nearest;
    hit.distance = d;
    hit.normal = Vector3::up();
    return true;
}

// Snaps both ends to the mesh, finds a corridor of polygons and pulls it straight into corners.
// The early returns give the status of a freshly reset path, with no corners.
NavPathStatus NavMesh::CalculatePath(const Vector3& from, const Vector3& to, NavPath& path) const {
    path = {};
    const Vector3 ext{settings_.agentRadius * 4.0f, settings_.agentHeight, settings_.agentRadius * 4.0f};
    Vector3 start, end;
    dtPolyRef startRef = FindPoly(from, ext, &start);
    dtPolyRef endRef = FindPoly(to, ext, &end);
    if (!startRef) return path.status;
    bool endOnMesh = endRef != 0;
    if (!endRef) {
        // No mesh near the destination: head for the reachable point nearest to it.
        endRef = startRef;
        end = to;
    }
    const int startIsland = IslandOf(startRef);
    if (endOnMesh && startIsland != IslandOf(endRef)) {
        // Out of reach: a search would visit the whole island before giving up. Its nearest
        // point is found directly and the path goes there instead.
        endOnMesh = false;
        // Also overwrites `end` with the point found, so the search below runs between two
        // polygons of one island.
        endRef = NearestOnIsland(startIsland, to, end);
        if (!endRef) return path.status;
    }
    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    dtStatus st = query_->findPath(startRef, endRef, F(start), F(end), filter_.get(), polys, &count, kMaxPathPolys);
    if (dtStatusFailed(st) || count == 0) return path.status;
    // The last test catches a corridor cut off at kMaxPathPolys, whose final polygon is not the
    // one asked for.
    bool partial = !endOnMesh || dtStatusDetail(st, DT_PARTIAL_RESULT) || polys[count - 1] != endRef;
    Vector3 target = end;
    // The straight path has to end inside the corridor, so the target moves to the point of its
    // last polygon closest to `to`.
    if (partial) query_->closestPointOnPoly(polys[count - 1], F(to), &target.x, nullptr);
    float corners[kMaxPathPolys * 3];
    unsigned char flags[kMaxPathPolys];
    int cornerCount = 0;
    query_->findStraightPath(F(start), F(target), polys, count, corners, flags, nullptr, &cornerCount, kMaxPathPolys);
    for (int i = 0; i < cornerCount; ++i) {
        path.corners.push_back(V(corners + i * 3));
        // Kept parallel to `corners`: entry i tells whether an off-mesh link begins at corner i.
        path.linkStarts.push_back((flags[i] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) != 0);
    }
    path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return path.status;
}

// --- islands -----------------------------------------------------------------------------------

void NavMesh::IndexIslands() {
    // Works in three passes: number the polygons of all tiles consecutively, join the linked ones
    // into sets, then give each set a dense island number.
    const dtNavMesh* m = mesh_;
    // Global number of each tile's first polygon, or -1 for an empty slot. If two tiles hold 3 and
    // 5 polygons, they start at 0 and 3, and polygon 2 of the second is number 5.
    tileFirstPoly_.assign(static_cast<size_t>(m->getMaxTiles()), -1);
    int total = 0;
    for (int i = 0; i < m->getMaxTiles(); ++i)
        if (const dtMeshTile* t = m->getTile(i); t && t->header) {
            tileFirstPoly_[static_cast<size_t>(i)] = total;
            total += t->header->polyCount;
        }
    // Union-find over every link: a one-way link still joins its two ends into one island.
    std::vector<int> parent(static_cast<size_t>(total));
    for (int i = 0; i < total; ++i) parent[static_cast<size_t>(i)] = i;
    auto root = [&](int i) {
        while (parent[static_cast<size_t>(i)] != i) {
            // Points the node at its grandparent while climbing, which keeps later lookups short.
            parent[static_cast<size_t>(i)] = parent[static_cast<size_t>(parent[static_cast<size_t>(i)])];
            i = parent[static_cast<size_t>(i)];
        }
        return i;
    };
    for (int i = 0; i < m->getMaxTiles(); ++i) {
        const dtMeshTile* t = m->getTile(i);
        if (!t || !t->header) continue;
        for (int p = 0; p < t->header->polyCount; ++p) {
            const int self = tileFirstPoly_[static_cast<size_t>(i)] + p;
            // The list holds links to neighbouring polygons as well as those made by off-mesh
            // connections, so both join islands.
            for (unsigned l = t->polys[p].firstLink; l != DT_NULL_LINK; l = t->links[l].next) {
                unsigned salt = 0, tile = 0, poly = 0;
                m->decodePolyId(t->links[l].ref, salt, tile, poly);
                if (tile >= tileFirstPoly_.size() || tileFirstPoly_[tile] < 0) continue;
                const int a = root(self), b = root(tileFirstPoly_[tile] + static_cast<int>(poly));
                // The larger root goes under the smaller, so a parent's number is never above its
                // child's and no cycle can form. Joining roots 2 and 7 makes 2 the root.
                if (a != b) parent[static_cast<size_t>(std::max(a, b))] = std::min(a, b);
            }
        }
    }
    polyIsland_.assign(static_cast<size_t>(total), -1);
    islandTiles_.clear();
    std::vector<int> islandOfRoot(static_cast<size_t>(total), -1);
    for (int i = 0; i < m->getMaxTiles(); ++i) {
        const int first = tileFirstPoly_[static_cast<size_t>(i)];
        if (first < 0) continue;
        for (int p = 0; p < m->getTile(i)->header->polyCount; ++p) {
            // A reference into the table, so the number assigned on the first visit to a root is
            // seen by the rest of its set.
            int& island = islandOfRoot[static_cast<size_t>(root(first + p))];
            if (island < 0) {
                island = static_cast<int>(islandTiles_.size());
                islandTiles_.emplace_back();
            }
            polyIsland_[static_cast<size_t>(first) + static_cast<size_t>(p)] = island;
            std::vector<int>& tiles = islandTiles_[static_cast<size_t>(island)];
            // Tiles are visited in rising order, so comparing with the last entry is enough to
            // avoid duplicates, even when two islands alternate within one tile.
            if (tiles.empty() || tiles.back() != i) tiles.push_back(i);
        }
    }
}

// Gives -1 for a stale or invalid reference and for a polygon that was not indexed.
int NavMesh::IslandOf(dtPolyRef ref) const {
    if (!mesh_->isValidPolyRef(ref)) return -1;
    unsigned salt = 0, tile = 0, poly = 0;
    mesh_->decodePolyId(ref, salt, tile, poly);
    if (tile >= tileFirstPoly_.size() || tileFirstPoly_[tile] < 0) return -1;
    const size_t index = static_cast<size_t>(tileFirstPoly_[tile]) + poly;
    return index < polyIsland_.size() ? polyIsland_[index] : -1;
}

// Finds the closest walkable ground point of one island by visiting its tiles and polygons in a
// branch-and-bound search. Returns 0 for an unknown island or when no polygon qualifies, and
// `nearest` is then unchanged.
dtPolyRef NavMesh::NearestOnIsland(int island, const Vector3& position, Vector3& nearest) const {
    if (island < 0 || island >= islandCount()) return 0;
    // Squared distance from the position to a box, 0 when inside. Gaps of 2, 0 and 3 on the three
    // axes give 4 + 0 + 9 = 13.
    auto boxDistance2 = [&](const float* bmin, const float* bmax) {
        float d2 = 0.0f;
        for (int k = 0; k < 3; ++k) {
            const float p = (&position.x)[k];
            const float gap = p < bmin[k] ? bmin[k] - p : (p > bmax[k] ? p - bmax[k] : 0.0f);
            d2 += gap * gap;
        }
        return d2;
    };
    // Tiles nearest first; the search stops at the first tile farther than the best point.
    const dtNavMesh* m = mesh_;
    std::vector<std::pair<float, int>> tiles;
    for (int i : islandTiles_[static_cast<size_t>(island)]) {
        const dtMeshHeader* h = m->getTile(i)->header;
        // The standard heap puts the largest value first, so distances are negated: 4 and 9 are
        // stored as -4 and -9, and -4 comes out first. Only the tiles actually visited pay for the
        // ordering.
        tiles.emplace_back(-boxDistance2(h->bmin, h->bmax), i);
    }
    std::make_heap(tiles.begin(), tiles.end());
    float best = 3.4e38f;
    dtPolyRef bestRef = 0;
    while (!tiles.empty() && -tiles.front().first < best) {
        std::pop_heap(tiles.begin(), tiles.end());
        const int i = tiles.back().second;
        tiles.pop_back();
        const dtMeshTile* t = m->getTile(i);
        const dtPolyRef base = m->getPolyRefBase(t);
        const int first = tileFirstPoly_[static_cast<size_t>(i)];
        for (int p = 0; p < t->header->polyCount; ++p) {
            const dtPoly& poly = t->polys[p];
            // A tile can hold several islands, so membership is checked per polygon; link polygons
            // are passed over because they are not ground to stand on.
            if (polyIsland_[static_cast<size_t>(first) + static_cast<size_t>(p)] != island || poly.getType() != DT_POLYTYPE_GROUND) continue;
            // Applies the filter's flag rule by hand, so the result is a polygon the path search
            // may also enter.
            if (!(poly.flags & filter_->getIncludeFlags()) || (poly.flags & filter_->getExcludeFlags())) continue;
            float bmin[3] = {3.4e38f, 3.4e38f, 3.4e38f}, bmax[3] = {-3.4e38f, -3.4e38f, -3.4e38f};
            for (int k = 0; k < poly.vertCount; ++k)
                for (int a = 0; a < 3; ++a) {
                    bmin[a] = std::min(bmin[a], t->verts[poly.verts[k] * 3 + a]);
                    bmax[a] = std::max(bmax[a], t->verts[poly.verts[k] * 3 + a]);
                }
            // The detail mesh lies within the climb height of the polygon.
            bmin[1] -= t->header->walkableClimb;
            bmax[1] += t->header->walkableClimb;
            // A box no nearer than the best point cannot hold a better one, which spares the
            // costlier exact query.
            if (boxDistance2(bmin, bmax) >= best) continue;
            Vector3 closest;
            // Detour keeps the polygon index in the lowest bits of a reference, so combining it
            // with the tile's base gives the full one.
            if (dtStatusFailed(query_->closestPointOnPoly(base | static_cast<dtPolyRef>(p), F(position), &closest.x, nullptr)))
                continue;
            const float d2 = (closest - position).sqrMagnitude();
            if (d2 < best) {
                best = d2;
                bestRef = base | static_cast<dtPolyRef>(p);
                nearest = closest;
            }
        }
    }
    return bestRef;
}

// Returns true when the ray is stopped and false when it reaches `to`; `hit` is filled in either
// way.
bool NavMesh::Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit) const {
    hit = {};
    const Vector3 ext{settings_.agentRadius * 2.0f, settings_.agentHeight, settings_.agentRadius * 2.0f};
    Vector3 start;
    dtPolyRef startRef = FindPoly(from, ext, &start);
    if (!startRef) {
        // Off the mesh the ray is stopped where it starts.
        hit.hit = true;
        hit.position = from;
        return true;
    }
    float t = 0.0f;
    float normal[3] = {0, 0, 0};
    dtPolyRef visited[kMaxPathPolys];
    int visitedCount = 0;
    query_->raycast(startRef, F(start), F(to), filter_.get(), &t, normal, visited, &visitedCount, kMaxPathPolys);
    Vector3 delta = to - start;
    // Detour reports a very large t when no wall was met, so anything from 1 up means the end was
    // reached.
    if (t >= 1.0f) {
        hit.position = to;
        if (visitedCount > 0) {
            // The ray ignores height, so the end point takes the surface height of the last
            // polygon crossed, or keeps its own y if that lookup fails.
            float h = to.y;
            if (dtStatusSucceed(query_->getPolyHeight(visited[visitedCount - 1], F(to), &h))) hit.position.y = h;
        }
        // Measured from the snapped start rather than from `from`, as is the distance of a stopped
        // ray.
        hit.distance = delta.magnitude();
        return false;
    }
    hit.hit = true;
    // t is a fraction of the way: 0.25 over 8 metres stops the ray after 2.
    hit.position = start + delta * t;
    hit.normal = V(normal);
    hit.distance = (delta * t).magnitude();
    return true;
}

// Each tile stores its own corners, so a point on a tile border can appear more than once.
std::vector<Vector3> NavMesh::Vertices() const {
    std::vector<Vector3> out;
    const dtNavMesh* m = mesh_;
    for (int i = 0; i < m->getMaxTiles(); ++i) {
        const dtMeshTile* t = m->getTile(i);
        if (!t || !t->header) continue;
        // Polygon corners only: detail vertices and off-mesh link end points are not corners.
        std::vector<bool> used(static_cast<size_t>(t->header->vertCount), false);
        for (int p = 0; p < t->header->polyCount; ++p) {
            const dtPoly& poly = t->polys[p];
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            for (int k = 0; k < poly.vertCount; ++k)
                if (poly.verts[k] < used.size()) used[poly.verts[k]] = true;
        }
        for (int v = 0; v < t->header->vertCount; ++v)
            if (used[static_cast<size_t>(v)]) out.push_back(V(&t->verts[v * 3]));
    }
    return out;
}

std::vector<Vector3> NavMesh::VerticesNear(const Vector3& center, float radius) const {
    std::vector<Vector3> out;
    // Collects every corner of the mesh on each call, so the cost follows the mesh size and not
    // the radius.
    for (const Vector3& v : Vertices())
        if ((v - center).sqrMagnitude() <= radius * radius) out.push_back(v);
    return out;
}

// Opens or closes a link by its id and returns false if no connection has it. Islands are not
// recomputed: the two ends of a closed link still count as connected, so CalculatePath runs the
// full search and can end with a partial path.
bool NavMesh::SetLinkActive(uint32_t linkId, bool active) {
    bool found = false;
    const dtNavMesh* m = mesh_;
    for (int i = 0; i < m->getMaxTiles(); ++i) {
        const dtMeshTile* t = m->getTile(i);
        if (!t || !t->header) continue;
        dtPolyRef base = mesh_->getPolyRefBase(t);
        for (int c = 0; c < t->header->offMeshConCount; ++c) {
            const dtOffMeshConnection& con = t->offMeshCons[c];
            if (con.userId != linkId) continue;
            // The loop carries on after a match, so every connection with this id is switched.
            mesh_->setPolyFlags(base | static_cast<dtPolyRef>(con.poly), active ? kFlagWalk : 0);
            found = true;
        }
    }
    return found;
}

// The order written here is the order FromBytes reads: magic, version, parameters, settings, tile
// count, then the size and data of each tile. A change to one needs the same change in the other.
std::vector<unsigned char> NavMesh::ToBytes() const {
    std::vector<unsigned char> out;
    Put(out, kBytesMagic);
    Put(out, kBytesVersion);
    Put(out, *mesh_->getParams());
    Put(out, settings_);
    const dtNavMesh* m = mesh_;
    Put(out, static_cast<int32_t>(tileCount()));
    for (int i = 0; i < m->getMaxTiles(); ++i) {
        const dtMeshTile* t = m->getTile(i);
        if (!t || !t->header) continue;
        Put(out, static_cast<int32_t>(t->dataSize));
        out.insert(out.end(), t->data, t->data + t->dataSize);
    }
    return out;
}

// Rebuilds a mesh from the output of ToBytes. On failure it returns null with the reason in
// `error`, and no partly loaded mesh is handed out.
std::unique_ptr<NavMesh> NavMesh::FromBytes(const std::vector<unsigned char>& bytes, std::string& error) {
    ByteReader in(bytes);
    uint32_t magic = 0, version = 0;
    dtNavMeshParams params{};
    NavMeshSettings settings;
    int32_t tiles = 0;
    // The chain stops at the first failure, so data with another magic or version is turned away
    // before its structs are read.
    if (!in.Get(magic) || magic != kBytesMagic || !in.Get(version) || version != kBytesVersion) {
        error = "not a navigation mesh of this version";
        return nullptr;
    }
    if (!in.Get(params) || !in.Get(settings) || !in.Get(tiles)) {
        error = "truncated header";
        return nullptr;
    }
    // Detour allocates by these and trusts every count and index of a tile: all are checked first.
    if (std::string bad = NavMeshValidator::CheckParams(params); !bad.empty()) {
        error = "bad mesh parameters: " + bad;
        return nullptr;
    }
    if (std::string bad = NavMeshBuilder::CheckSettings(settings); !bad.empty()) {
        error = "bad settings: " + bad;
        return nullptr;
    }
    if (std::string bad = NavMeshValidator::CheckSettingsFit(params, settings); !bad.empty()) {
        error = "settings of another mesh: " + bad;
        return nullptr;
    }
    if (tiles < 0 || tiles > params.maxTiles) {
        error = Str(tiles, " tiles in a mesh of at most ", params.maxTiles);
        return nullptr;
    }
    dtNavMesh* detourMesh = dtAllocNavMesh();
    if (!detourMesh || dtStatusFailed(detourMesh->init(&params))) {
        // Also reached when the allocation failed; dtFreeNavMesh accepts null.
        dtFreeNavMesh(detourMesh);
        error = "bad mesh parameters";
        return nullptr;
    }
    // Owned from here on, so each early return below also frees the Detour mesh and the tiles
    // already added to it.
    auto mesh = std::make_unique<NavMesh>(detourMesh, settings);
    for (int32_t i = 0; i < tiles; ++i) {
        int32_t size = 0;
        // Checked before allocating: a tile claiming a million bytes in a 200-byte input is
        // refused without reserving the memory.
        if (!in.Get(size) || size <= 0 || static_cast<size_t>(size) > bytes.size()) {
            error = Str("tile ", i, " has a bad size");
            return nullptr;
        }
        auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<size_t>(size), DT_ALLOC_PERM));
        if (!data || !in.Get(data, static_cast<size_t>(size))) {
            dtFree(data);
            error = Str("tile ", i, " is truncated");
            return nullptr;
        }
        if (std::string bad = NavMeshValidator::CheckTile(data, static_cast<size_t>(size), params); !bad.empty()) {
            dtFree(data);
            error = Str("tile ", i, ": ", bad);
            return nullptr;
        }
        // With DT_TILE_FREE_DATA the mesh takes over the buffer, but only on success; after a
        // refusal it still belongs to this function and must be freed here.
        if (dtStatusFailed(detourMesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            error = Str("tile ", i, " was refused by the mesh");
            return nullptr;
        }
    }
    if (!in.AtEnd()) {
        error = "trailing bytes after the last tile";
        return nullptr;
    }
    // Has to follow the last tile, because adding a tile creates links to its neighbours and the
    // index is built from those links.
    mesh->IndexIslands();
    return mesh;
}

}  // namespace rv
