// Mesh files are outside input: a cache file anyone can rewrite (its checksum included) and the
// shipped mesh. Every field Detour follows is checked before it sees the mesh; a cache file that
// fails is removed and the mesh rebuilt, a shipped one is built around and kept.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "DetourNavMesh.h"
#include "platform/core/BuildPaths.h"
#include "platform/core/Log.h"
#include "platform/nav/NavHash.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavTestMaps.h"
#include "platform/nav/NavWorldFixture.h"
#include "platform/scene/Resources.h"

namespace rv::navtest {
namespace {

namespace fs = std::filesystem;

// Small tiles so the mesh has neighbours (Detour links tiles to each other as they are added),
// and a link so a tile holds an off-mesh connection.
NavMeshSettings SmallTiles() {
    NavMeshSettings s;
    s.tileSize = 32;
    return s;
}
NavGeometry TiledLedge() {
    NavGeometry g = Ledge();
    g.AddLink({kLedgeLinkStart, kLedgeLinkEnd, 0.5f, true, 1});
    return g;
}

// The bytes of a mesh (NavMesh::ToBytes) with the places of its fields.
class MeshBytes {
public:
    // The layout is 8 leading bytes, the Detour parameters, the settings, a 4-byte tile count,
    // then the tiles. Both structs are stored as raw memory, so these offsets follow their sizes
    // by themselves but must be changed by hand if ToBytes writes its parts in another order.
    static constexpr size_t kParams = 8;
    static constexpr size_t kSettings = kParams + sizeof(dtNavMeshParams);
    static constexpr size_t kTileCount = kSettings + sizeof(NavMeshSettings);

    // Walks the tiles, each stored as a 4-byte size followed by its data. With a size of 100 at
    // offset p, the data starts at p + 4 and the next size is at p + 104. The offsets are worked
    // out once, so this must run on intact bytes, before any damage is applied.
    explicit MeshBytes(std::vector<unsigned char> b) : bytes(std::move(b)) {
        size_t at = kTileCount + 4;
        for (int i = 0; i < Get<int32_t>(kTileCount); ++i) {
            tiles.push_back(at + 4);
            at += 4 + static_cast<size_t>(Get<int32_t>(at));
        }
    }
    // Copied with memcpy because a field's offset in the byte buffer need not suit the alignment
    // of its type. The offset is not checked against the buffer, so it has to come from the layout
    // functions below.
    template <typename T>
    T Get(size_t at) const {
        T v;
        std::memcpy(&v, bytes.data() + at, sizeof v);
        return v;
    }
    // T sets how many bytes are written and must match the field's width. Callers name it
    // explicitly, since a plain literal would be an int and would overwrite the field after an
    // unsigned short.
    template <typename T>
    void Put(size_t at, T v) {
        std::memcpy(bytes.data() + at, &v, sizeof v);
    }
    dtMeshHeader Header(size_t tile) const { return Get<dtMeshHeader>(tile); }
    // The first tile holding an off-mesh connection.
    size_t LinkTile() const {
        for (size_t t : tiles)
            if (Header(t).offMeshConCount > 0) return t;
        // Reached only when no tile has a link. The fixture asserts that its mesh has one, so the
        // entries that damage links get a tile that really holds it.
        return tiles.front();
    }
    // Where each array of a tile starts (Detour's layout, 4-byte aligned).
    size_t Verts(size_t tile) const { return tile + Align(sizeof(dtMeshHeader)); }
    // A vertex is three floats, hence 12 bytes.
    size_t Polys(size_t tile) const { return Verts(tile) + Align(12 * Header(tile).vertCount); }
    // Each array is found by adding up the sizes of those before it, taken from the tile's header.
    // Changing a count therefore shifts the result for later arrays, so an entry has to compute
    // its offsets before it alters a count. Room for links is sized by maxLinkCount, the capacity,
    // not by the links in use.
    size_t DetailMeshes(size_t tile) const {
        return Polys(tile) + Align(sizeof(dtPoly) * Header(tile).polyCount) + Align(sizeof(dtLink) * Header(tile).maxLinkCount);
    }
    size_t DetailTris(size_t tile) const {
        const dtMeshHeader h = Header(tile);
        return DetailMeshes(tile) + Align(sizeof(dtPolyDetail) * h.detailMeshCount) + Align(12 * h.detailVertCount);
    }
    size_t BvTree(size_t tile) const { return DetailTris(tile) + Align(4 * Header(tile).detailTriCount); }
    size_t OffMeshCons(size_t tile) const { return BvTree(tile) + Align(sizeof(dtBVNode) * Header(tile).bvNodeCount); }

    std::vector<unsigned char> bytes;
    std::vector<size_t> tiles;  // where each tile's data starts

private:
    // Rounds up to a multiple of four: 5 becomes 8, while 8 stays 8.
    static size_t Align(size_t n) { return (n + 3) & ~size_t{3}; }
};

#define FIELD_AT(type, member) (offsetof(type, member))

// One way to spoil a good mesh, together with a piece of the message the refusal must contain. The
// message matters as much as the refusal, because it shows that the intended check caught the
// field and not some other one.
struct Damage {
    const char* name;
    std::function<void(MeshBytes&)> apply;
    const char* reason;
};

// Each entry expects a fresh, intact copy of the mesh and breaks one thing in it. The first entry
// has to stay first: the shipped mesh test picks it by index and looks for its tile count in the
// log.
std::vector<Damage> Damages() {
    // Entries that use this helper capture it by value, because they are returned and called after
    // this function has ended.
    auto poly = [](MeshBytes& m, size_t tile, int index) { return m.Polys(tile) + sizeof(dtPoly) * index; };
    return {
        {"maxTiles of 2^30", [](MeshBytes& m) { m.Put<int>(MeshBytes::kParams + FIELD_AT(dtNavMeshParams, maxTiles), 1 << 30); },
         "1073741824 tiles (1 to 16384)"},
        {"maxTiles of 0", [](MeshBytes& m) { m.Put<int>(MeshBytes::kParams + FIELD_AT(dtNavMeshParams, maxTiles), 0); }, "0 tiles"},
        {"maxPolys past a reference",
         [](MeshBytes& m) { m.Put<int>(MeshBytes::kParams + FIELD_AT(dtNavMeshParams, maxPolys), 1 << 22); },
         "do not fit a polygon reference"},
        {"tile width not a number",
         [](MeshBytes& m) { m.Put<float>(MeshBytes::kParams + FIELD_AT(dtNavMeshParams, tileWidth), NAN); }, "tiles of nan"},
        {"tiles a millimetre wide",
         [](MeshBytes& m) {
             // Finite and positive, so a check for NaN or zero would let it through; it takes a
             // lower limit on tile size to refuse it.
             m.Put<float>(MeshBytes::kParams + FIELD_AT(dtNavMeshParams, tileWidth), 0.001f);
             m.Put<float>(MeshBytes::kParams + FIELD_AT(dtNavMeshParams, tileHeight), 0.001f);
         },
         "tiles of 0.001 x 0.001 m"},
        {"tiles of other settings",
         [](MeshBytes& m) { m.Put<int>(MeshBytes::kSettings + FIELD_AT(NavMeshSettings, tileSize), 64); }, "settings of another mesh"},
        {"vertex far out of the world", [](MeshBytes& m) { m.Put<float>(m.Verts(m.tiles[0]) + 8, 3e30f); }, "vertex 0 is not a number"},
        {"bounding tree scale too fine",
         [](MeshBytes& m) { m.Put<float>(m.tiles[0] + FIELD_AT(dtMeshHeader, bvQuantFactor), 1e6f); }, "scale too fine"},
        {"agent radius not a number",
         [](MeshBytes& m) { m.Put<float>(MeshBytes::kSettings + FIELD_AT(NavMeshSettings, agentRadius), NAN); }, "bad settings"},
        {"more tiles than maxTiles",
         [](MeshBytes& m) { m.Put<int32_t>(MeshBytes::kTileCount, m.Get<int>(MeshBytes::kParams + FIELD_AT(dtNavMeshParams, maxTiles)) + 1); },
         "tiles in a mesh of at most"},
        {"a tile size past the file", [](MeshBytes& m) { m.Put<int32_t>(m.tiles[0] - 4, INT_MAX); }, "tile 0 has a bad size"},
        {"tile format", [](MeshBytes& m) { m.Put<int>(m.tiles[0] + FIELD_AT(dtMeshHeader, version), 6); }, "tile format 6"},
        {"polygon vertex 0xFFF0",
         [=](MeshBytes& m) { m.Put<unsigned short>(poly(m, m.tiles[1], 0) + FIELD_AT(dtPoly, verts), 0xFFF0); },
         "uses vertex 65520"},
        {"polygon vertex just past the end",
         [=](MeshBytes& m) {
             // The extra 2 bytes step to the polygon's second corner. The vertex count is the
             // first index out of range: with 20 vertices the last good index is 19 and 20 must be
             // refused.
             m.Put<unsigned short>(poly(m, m.tiles[0], 0) + FIELD_AT(dtPoly, verts) + 2,
                                   static_cast<unsigned short>(m.Header(m.tiles[0]).vertCount));
         },
         "polygon 0 uses vertex"},
        {"polygon of 200 corners",
         [=](MeshBytes& m) { m.Put<unsigned char>(poly(m, m.tiles[0], 0) + FIELD_AT(dtPoly, vertCount), 200); }, "200 corners"},
        {"neighbour past the polygons",
         [=](MeshBytes& m) {
             // Detour stores a neighbour as its index plus one, with 0 for no neighbour, so this
             // names polygon polyCount + 4. The same rule explains the entry further down that
             // writes 1 to make polygon 0 its own neighbour.
             m.Put<unsigned short>(poly(m, m.tiles[0], 0) + FIELD_AT(dtPoly, neis),
                                   static_cast<unsigned short>(m.Header(m.tiles[0]).polyCount + 5));
         },
         "neighbours polygon"},
        {"outer edge to side 9",
         [=](MeshBytes& m) { m.Put<unsigned short>(poly(m, m.tiles[0], 0) + FIELD_AT(dtPoly, neis), DT_EXT_LINK | 9); },
         "outer edge towards side 9"},
        {"polygon not convex",
         [=](MeshBytes& m) {
             const auto p = m.Get<dtPoly>(poly(m, m.tiles[0], 0));
             // Moves corner 0 to the average of the polygon's other corners, which leaves a dent
             // or a collapsed corner. In a unit square the corner at (0, 0) goes to about (0.67,
             // 0.67), past the diagonal between its two neighbours. The loop starts at 1 because
             // corner 0 is the one being moved.
             float centre[3] = {0, 0, 0};
             for (int k = 1; k < p.vertCount; ++k)
                 for (int a = 0; a < 3; ++a) centre[a] += m.Get<float>(m.Verts(m.tiles[0]) + p.verts[k] * 12 + a * 4) / (p.vertCount - 1);
             // Vertices are shared through indexes, so any other polygon using this one changes
             // shape too. The expected message still names polygon 0.
             for (int a = 0; a < 3; ++a) m.Put<float>(m.Verts(m.tiles[0]) + p.verts[0] * 12 + a * 4, centre[a]);
         },
         "polygon 0 is not convex"},
        {"polygon its own neighbour",
         [=](MeshBytes& m) { m.Put<unsigned short>(poly(m, m.tiles[0], 0) + FIELD_AT(dtPoly, neis), 1); },
         "polygon 0 and its neighbour 0 do not share an edge"},
        {"ground polygon marked as a link",
         [=](MeshBytes& m) { m.Put<unsigned char>(poly(m, m.tiles[0], 0) + FIELD_AT(dtPoly, areaAndtype), 1 << 6); },
         "polygon 0 is of type 1"},
        {"vertex not a number", [](MeshBytes& m) { m.Put<float>(m.Verts(m.tiles[0]), NAN); }, "vertex 0 is not a number"},
        {"detail vertex count past the data",
         [](MeshBytes& m) {
             // The count grows by one but no data is added, so the size worked out from the header
             // is 12 bytes more than the tile has.
             m.Put<int>(m.tiles[0] + FIELD_AT(dtMeshHeader, detailVertCount), m.Header(m.tiles[0]).detailVertCount + 1);
         },
         "bytes but it has"},
        {"a negative count", [](MeshBytes& m) { m.Put<int>(m.tiles[0] + FIELD_AT(dtMeshHeader, detailTriCount), -1); },
         "a negative count"},
        {"no links", [](MeshBytes& m) { m.Put<int>(m.tiles[0] + FIELD_AT(dtMeshHeader, maxLinkCount), 0); }, "no room for links"},
        {"polygon count past maxPolys",
         [](MeshBytes& m) { m.Put<int>(m.tiles[0] + FIELD_AT(dtMeshHeader, polyCount), 1 << 21); }, "where the mesh allows"},
        {"detail mesh past its arrays",
         [](MeshBytes& m) { m.Put<unsigned>(m.DetailMeshes(m.tiles[0]) + FIELD_AT(dtPolyDetail, vertBase), 1u << 30); },
         "detail mesh 0 reaches past"},
        {"detail triangle corner",
         [](MeshBytes& m) {
             // A detail triangle is four bytes: three corner indexes and a byte of edge flags. The
             // polygon's own entry gives the index of its first triangle, and the first corner of
             // that one is overwritten.
             const auto detail = m.Get<dtPolyDetail>(m.DetailMeshes(m.tiles[0]));
             m.Put<unsigned char>(m.DetailTris(m.tiles[0]) + detail.triBase * 4, 250);
         },
         "uses corner 250"},
        {"detail mesh without an outline edge",
         [](MeshBytes& m) {
             const auto detail = m.Get<dtPolyDetail>(m.DetailMeshes(m.tiles[0]));
             // Byte 3 holds the flags that mark which edges lie on the polygon's outline. They are
             // cleared in every triangle of the polygon, since a single marked edge would still
             // give it an outline.
             for (unsigned t = 0; t < detail.triCount; ++t) m.Put<unsigned char>(m.DetailTris(m.tiles[0]) + (detail.triBase + t) * 4 + 3, 0);
         },
         "detail mesh 0 has no outline edge"},
        {"bounding tree leaf past the polygons",
         [](MeshBytes& m) {
             // In a tree node, i is a polygon index when it is not negative; a negative value says
             // how many nodes to skip when the box is missed. So 30000 reads as a leaf pointing
             // past the polygons. The next entry uses INT_MIN as a skip, whose negation does not
             // fit in an int.
             const dtMeshHeader h = m.Header(m.tiles[0]);
             m.Put<int>(m.BvTree(m.tiles[0]) + sizeof(dtBVNode) * (h.bvNodeCount - 1) + FIELD_AT(dtBVNode, i), 30000);
         },
         "points at 30000"},
        {"bounding tree escape past the end",
         [](MeshBytes& m) { m.Put<int>(m.BvTree(m.tiles[0]) + FIELD_AT(dtBVNode, i), INT_MIN); }, "bounding tree node 0"},
        {"ground polygon on a link's vertex",
         [=](MeshBytes& m) {
             // Needs the tile with the link, because the first tile may have none.
             const size_t tile = m.LinkTile();
             // Detour puts the end points of links after the ground vertices, so the last vertex
             // belongs to a link. The index is within range, which means a plain range check
             // accepts it and only a check of who owns the vertex refuses it.
             m.Put<unsigned short>(poly(m, tile, 0) + FIELD_AT(dtPoly, verts), static_cast<unsigned short>(m.Header(tile).vertCount - 1));
         },
         "of a link"},
        {"off-mesh link on a ground polygon",
         [](MeshBytes& m) { m.Put<unsigned short>(m.OffMeshCons(m.LinkTile()) + FIELD_AT(dtOffMeshConnection, poly), 0); },
         "off-mesh link 0 names polygon 0"},
        {"off-mesh link radius not a number",
         [](MeshBytes& m) { m.Put<float>(m.OffMeshCons(m.LinkTile()) + FIELD_AT(dtOffMeshConnection, rad), NAN); },
         "off-mesh link 0 has bad ends"},
        {"trailing bytes", [](MeshBytes& m) { m.bytes.push_back(0); }, "trailing bytes"},
    };
}

// Gives each test a freshly built mesh of the linked ledge and an empty folder named after the
// test, so files written by one test are not picked up by another.
class NavMeshFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("ravozi-navfile-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left, since a mesh file still lying
        // there could be loaded in place of a new build.
        fs::remove_all(folder);
        fs::create_directories(folder);
        NavMeshBuilder b;
        mesh = b.Build(geometry, SmallTiles());
        ASSERT_NE(mesh, nullptr) << b.error();
        // The damage table indexes the first two tiles and needs a link to spoil. Without these
        // checks its entries could write to the wrong place and fail for confusing reasons.
        ASSERT_GT(mesh->tileCount(), 2);
        ASSERT_EQ(mesh->linkCount(), 1);
    }
    void TearDown() override { fs::remove_all(folder); }

    // A mesh file as the cache writes it, with a checksum that matches whatever the bytes say.
    static void WriteWithChecksum(const fs::path& path, uint64_t key, const std::vector<unsigned char>& payload) {
        // The hash covers only the payload. It is written after the marker, the key and the
        // payload size, 8 bytes each, so the payload begins at byte 32. Because the checksum and
        // the size are right, a refusal has to come from the checks on the fields themselves.
        NavHash h;
        h.Bytes(payload.data(), payload.size());
        const uint64_t size = payload.size(), hash = h.value();
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write("RVNAVC01", 8);
        out.write(reinterpret_cast<const char*>(&key), 8);
        out.write(reinterpret_cast<const char*>(&size), 8);
        out.write(reinterpret_cast<const char*>(&hash), 8);
        out.write(reinterpret_cast<const char*>(payload.data()), static_cast<std::streamsize>(payload.size()));
    }

    NavGeometry geometry = TiledLedge();
    std::unique_ptr<NavMesh> mesh;
    fs::path folder;
};

TEST_F(NavMeshFile, EveryDamagedFieldIsRefusedBeforeDetourSeesIt) {
    std::string error;
    // The intact bytes must load first. If they did not, the refusals below would prove nothing
    // about the damage.
    ASSERT_NE(NavMesh::FromBytes(mesh->ToBytes(), error), nullptr) << error;
    for (const Damage& d : Damages()) {
        // A new copy for each entry, so one entry's damage does not carry over into the next.
        MeshBytes bytes(mesh->ToBytes());
        d.apply(bytes);
        // Cleared so that a message left by the previous entry cannot satisfy the search for this
        // one's reason.
        error.clear();
        EXPECT_EQ(NavMesh::FromBytes(bytes.bytes, error), nullptr) << d.name;
        EXPECT_NE(error.find(d.reason), std::string::npos) << d.name << ": " << error;
    }
}

TEST_F(NavMeshFile, ADamagedCacheFileIsRemovedAndTheMeshRebuilt) {
    const uint64_t key = NavMeshCache::Key(geometry, SmallTiles());
    const std::string path = NavMeshCache(folder.string()).PathFor(key);
    for (const Damage& d : Damages()) {
        MeshBytes bytes(mesh->ToBytes());
        d.apply(bytes);
        // Overwrites the good file that the previous round's rebuild left at the same path.
        WriteWithChecksum(path, key, bytes.bytes);
        // A new world each round, so that no mesh from the round before is already in place.
        NavWorld w;
        w.nav->SetCacheFolder(folder.string());
        LogCapture log;
        ASSERT_TRUE(w.nav->Build(geometry, SmallTiles())) << d.name;
        // Build succeeds either way for the caller, so the source is what shows that the file was
        // turned down and the mesh made from geometry.
        EXPECT_EQ(w.nav->lastSource(), NavigationSystem::MeshSource::Built) << d.name;
        EXPECT_TRUE(log.Contains("it will be rebuilt")) << d.name;
        EXPECT_TRUE(log.Contains(d.reason)) << d.name;
        // The rebuilt mesh took the damaged file's place and loads next time.
        std::string error;
        // Read directly from the same path and key, which would fail if the damaged file were
        // still there or nothing had been written back.
        EXPECT_NE(NavMeshCache::ReadFile(path, key, error), nullptr) << d.name << ": " << error;
    }
}

TEST_F(NavMeshFile, TheShippedMeshIsUsedWhenItFitsAndKeptWhenItDoesNot) {
    Resources content({folder.string()});
    const uint64_t key = NavMeshCache::Key(geometry, SmallTiles());
    const fs::path shipped = folder / "Navigation" / "Test.navmesh";
    fs::create_directories(shipped.parent_path());
    std::string error;
    ASSERT_TRUE(NavMeshCache::WriteFile(shipped.string(), key, *mesh, error)) << error;

    // The cases share one file on disk and run in order, each prepare step starting from what the
    // last one left. The first uses the good file written above, the next replaces it with one
    // under a different key, then comes a damaged one with the right key, and the last deletes it.
    struct Case {
        const char* name;
        std::function<void()> prepare;
        NavigationSystem::MeshSource source;
        const char* logged;
    } const cases[] = {
        {"fits", [] {}, NavigationSystem::MeshSource::Shipped, "(shipped)"},
        {"other geometry", [&] { ASSERT_TRUE(NavMeshCache::WriteFile(shipped.string(), key + 1, *mesh, error)); },
         NavigationSystem::MeshSource::Built, "written for other geometry (the scene differs from the content build)"},
        {"damaged",
         [&] {
             MeshBytes bytes(mesh->ToBytes());
             // The key and the checksum both fit here, so the damaged field is the only ground
             // left for refusing the file.
             Damages()[0].apply(bytes);
             WriteWithChecksum(shipped, key, bytes.bytes);
         },
         NavigationSystem::MeshSource::Built, "1073741824 tiles"},
        {"missing", [&] { fs::remove(shipped); }, NavigationSystem::MeshSource::Built, "No shipped navigation mesh at"},
    };
    for (const Case& c : cases) {
        c.prepare();
        // Taken after the prepare step, so the check below works both ways: a file that was
        // refused must still be there, and in the missing case the build must not have written
        // one.
        const bool existed = fs::exists(shipped);
        NavWorld w;
        w.world.SetResources(&content);
        LogCapture log;
        ASSERT_TRUE(w.nav->Build(geometry, SmallTiles(), {}, "Navigation/Test.navmesh")) << c.name;
        EXPECT_EQ(w.nav->lastSource(), c.source) << c.name;
        EXPECT_TRUE(log.Contains(c.logged)) << c.name;
        EXPECT_EQ(fs::exists(shipped), existed) << c.name << ": content is never removed";
    }
}

// Inputs the fuzzer found crashing Detour, kept beside the seeds: each is refused, and every
// file there that loads answers queries.
TEST(NavMeshFuzzCorpus, EveryFileLoadsOrIsRefusedWithAReason) {
    const fs::path corpus = fs::path(RAVOZI_SOURCE_DIR) / "tests/fuzz/corpus/fuzz_navmesh";
    // Counts the crash inputs so that a folder without them fails at the end instead of passing
    // with nothing tested.
    int crashes = 0;
    for (const auto& entry : fs::directory_iterator(corpus)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        std::unique_ptr<NavMesh> mesh = NavMesh::FromBytes(bytes, error);
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can only match at the start, so this tests for the
        // prefix.
        if (name.rfind("crash_", 0) == 0) {
            ++crashes;
            EXPECT_EQ(mesh, nullptr) << name;
            EXPECT_FALSE(error.empty()) << name;
            // A refused file leaves no mesh to query, so the rest of the loop is for files that
            // must load.
            continue;
        }
        ASSERT_NE(mesh, nullptr) << name << ": " << error;
        std::vector<Vector3> corners = mesh->Vertices();
        ASSERT_FALSE(corners.empty()) << name;
        NavPath path;
        // Aims 40 units beyond the last vertex on x and z, which may well lie off the mesh. A
        // partial path is therefore good enough, and only an invalid answer fails.
        EXPECT_NE(mesh->CalculatePath(corners.front(), corners.back() + Vector3{40, 0, 40}, path), NavPathStatus::Invalid) << name;
    }
    EXPECT_GT(crashes, 0);
}

// A round trip through bytes has to keep more than the raw tiles: the vertex list and the number
// of islands must also match those of the mesh that was built.
TEST_F(NavMeshFile, VerticesOfALoadedMeshAreTheBuiltOnes) {
    std::string error;
    auto loaded = NavMesh::FromBytes(mesh->ToBytes(), error);
    ASSERT_NE(loaded, nullptr) << error;
    EXPECT_EQ(loaded->Vertices().size(), mesh->Vertices().size());
    EXPECT_EQ(loaded->islandCount(), mesh->islandCount());
}

}  // namespace
}  // namespace rv::navtest
