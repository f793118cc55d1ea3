// Mesh building, the disk cache and the mesh queries on fixture maps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavTestMaps.h"

namespace rv::navtest {
namespace {

// Gives each test its own folder, named after the running test, so no two of these tests share
// cache files. The folder is cleared before as well as after, because files left by an aborted run
// would turn the expected first miss into a hit. Nothing here creates it, so a successful Save
// also shows that the cache makes its own folder.
class NavCacheFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("ravozi-navcache-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

TEST(NavMeshBuilder, RefusesWhatCannotBuild) {
    NavMeshBuilder b;
    EXPECT_EQ(b.Build(NavGeometry{}, NavMeshSettings{}), nullptr);
    EXPECT_EQ(b.error(), "no walkable geometry");

    // Each row spoils one default setting. `what` is both the failure label and the text the
    // builder's error must contain, so rewording a builder message means changing the row too. One
    // builder serves every row, which requires each failed Build to replace the previous error.
    struct Bad {
        const char* what;
        void (*apply)(NavMeshSettings&);
    } const bad[] = {
        {"agent radius", [](NavMeshSettings& s) { s.agentRadius = 0; }},
        {"agent height", [](NavMeshSettings& s) { s.agentHeight = -1; }},
        {"slope", [](NavMeshSettings& s) { s.agentMaxSlope = 90; }},
        {"cell size", [](NavMeshSettings& s) { s.cellSize = 0; }},
        {"tile size", [](NavMeshSettings& s) { s.tileSize = 4; }},
        {"cells too small", [](NavMeshSettings& s) { s.cellSize = 0.001f; }},
    };
    for (const Bad& c : bad) {
        NavMeshSettings s;
        c.apply(s);
        EXPECT_EQ(b.Build(OpenField(), s), nullptr) << c.what;
        EXPECT_NE(b.error().find(c.what), std::string::npos) << b.error();
    }
}

TEST(NavMeshBuilder, SlopesAndLedgesFollowTheAgentSettings) {
    // A 1 m high step: above the 0.4 m climb it splits the map, below a 1.2 m climb it does not.
    NavGeometry g;
    Floor(g, -10, -10, 0, 10);
    Floor(g, 0, -10, 10, 10, 1.0f);
    NavMeshSettings low;
    NavMeshSettings high;
    high.agentMaxClimb = 1.2f;
    // Both end points lie on the mesh in both runs, so the split map gives Partial, not Invalid:
    // the path starts but cannot get over the step at x = 0.
    for (auto [settings, expected] : {std::pair{low, NavPathStatus::Partial}, std::pair{high, NavPathStatus::Complete}}) {
        NavMeshBuilder b;
        auto mesh = b.Build(g, settings);
        ASSERT_NE(mesh, nullptr) << b.error();
        NavPath p;
        EXPECT_EQ(mesh->CalculatePath({-5, 0, 0}, {5, 1, 0}, p), expected);
    }
    // A floor steeper than the slope limit is not walkable at all.
    NavGeometry steep;
    // The surface rises 10 m over 10 m of z, a 45 degree slope. Raising the default slope limit
    // above that would make this build succeed.
    steep.AddTriangle({-5, 0, -5}, {-5, 10, 5}, {5, 0, -5});
    steep.AddTriangle({5, 0, -5}, {-5, 10, 5}, {5, 10, 5});
    NavMeshBuilder b;
    EXPECT_EQ(b.Build(steep, NavMeshSettings{}), nullptr);
    // Differs from the "no walkable geometry" of an empty input: here triangles were given but
    // none of them can be stood on.
    EXPECT_NE(b.error().find("no walkable surface"), std::string::npos);
}

TEST(NavMeshBuilder, LargeMapsReportProgressTileByTile) {
    NavGeometry g;
    Floor(g, 0, 0, 100, 100);
    NavMeshBuilder b;
    std::vector<float> seen;
    b.SetProgress([&](float f, int, int) { seen.push_back(f); });
    LogCapture log;
    auto mesh = b.Build(g, NavMeshSettings{});
    ASSERT_NE(mesh, nullptr) << b.error();
    // 100 / 32 = 3.125 rounds up to 4 tiles a side, and the callback runs once for each tile.
    ASSERT_EQ(seen.size(), 16u);  // 100 m / 32 m tiles: 4 x 4
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(mesh->tileCount(), 16);
    EXPECT_TRUE(log.Contains("[NavMeshBuilder] Building 100 x 100 m: tile 16 of 16"));
    // Paths cross tile borders.
    NavPath p;
    EXPECT_EQ(mesh->CalculatePath({5, 0, 5}, {95, 0, 95}, p), NavPathStatus::Complete);
    // On open ground the path should be the straight diagonal, 90 * sqrt(2) or about 127.3 m. The
    // 1 m tolerance allows small bends at tile borders but not a detour.
    EXPECT_NEAR(p.Length(), Vector3::Distance({5, 0, 5}, {95, 0, 95}), 1.0f);
}

TEST(NavMeshQueries, RaycastStopsAtWallsAndPassesInTheOpen) {
    NavMeshBuilder b;
    auto mesh = b.Build(Walls(), NavMeshSettings{});
    ASSERT_NE(mesh, nullptr);
    NavMeshHit hit;
    EXPECT_TRUE(mesh->Raycast({0, 0, -5}, {0, 0, 5}, hit));
    // The wall's near face is at z = -0.25, but the mesh ends earlier to leave room for the
    // agent's radius. The tolerance accepts -1.05 to -0.45, so a ray that ran up to the face
    // itself would fail.
    EXPECT_NEAR(hit.position.z, -0.75f, 0.3f);
    EXPECT_LT(hit.normal.z, -0.9f);
    EXPECT_FALSE(mesh->Raycast({15, 0, -5}, {15, 0, 5}, hit));
    // On a miss the hit still carries a position, the end of the ray. x = 15 is in the gap beside
    // the wall, which stops at x = 10.
    EXPECT_NEAR(hit.position.z, 5.0f, 1e-3f);
    NavPath p;
    EXPECT_EQ(mesh->CalculatePath({0, 0, -5}, {0, 0, 5}, p), NavPathStatus::Complete);
    // More than start and end: the path has to bend round the wall's end.
    EXPECT_GT(p.corners.size(), 2u);
    EXPECT_EQ(mesh->CalculatePath({100, 0, 100}, {0, 0, 5}, p), NavPathStatus::Invalid);
    // `p` still held the corners of the path above, so this shows that a failed query empties its
    // output.
    EXPECT_TRUE(p.corners.empty());
}

TEST_F(NavCacheFolder, SecondBuildComesFromTheCache) {
    NavMeshCache cache(folder.string());
    NavGeometry g = LanesWithCrates();
    NavMeshSettings s;
    const uint64_t key = NavMeshCache::Key(g, s);
    // The miss proves that the later hit comes from Save and not from an older file.
    EXPECT_EQ(cache.Load(key), nullptr);
    NavMeshBuilder b;
    auto built = b.Build(g, s);
    ASSERT_TRUE(cache.Save(key, *built));
    auto loaded = cache.Load(key);
    ASSERT_NE(loaded, nullptr);
    // Equal bytes show that nothing was lost on disk; the paths below show that the loaded mesh
    // can also answer queries.
    EXPECT_EQ(loaded->ToBytes(), built->ToBytes());
    NavPath p1, p2;
    built->CalculatePath({0, 0, -15}, {6, 0, 15}, p1);
    loaded->CalculatePath({0, 0, -15}, {6, 0, 15}, p2);
    EXPECT_EQ(p1.corners.size(), p2.corners.size());
    // Every input of the build is part of the key.
    NavMeshSettings other = s;
    // Must differ from the default radius, or both keys would rightly be equal. Each variant below
    // is a copy with one change, so a matching key points to the input that was left out.
    other.agentRadius = 0.4f;
    NavGeometry moved = g;
    moved.AddBox({0, 0, 0}, {1, 1, 1});
    NavGeometry linked = g;
    linked.AddLink({{0, 0, 0}, {1, 0, 0}});
    EXPECT_NE(NavMeshCache::Key(g, other), key);
    EXPECT_NE(NavMeshCache::Key(moved, s), key);
    EXPECT_NE(NavMeshCache::Key(linked, s), key);
}

TEST_F(NavCacheFolder, DamagedFilesAreRejectedAndRemoved) {
    NavMeshCache cache(folder.string());
    NavGeometry g = OpenField();
    const uint64_t key = NavMeshCache::Key(g, NavMeshSettings{});
    NavMeshBuilder b;
    auto built = b.Build(g, NavMeshSettings{});
    const std::string path = cache.PathFor(key);
    // Each row breaks the file in a way that a different check of Load must catch, and `logged`
    // names that check.
    struct Damage {
        const char* name;
        void (*apply)(const std::string& path);
        const char* logged;
    } const damages[] = {
        {"truncated", [](const std::string& p) { std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2); },
         "size does not match"},
        {"flipped byte",
         [](const std::string& p) {
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             // Opening for both reading and writing keeps the contents, so one byte changes and
             // the length stays the same; only the checksum can notice. This needs a file longer
             // than 200 bytes whose byte there is not already this value.
             f.seekp(200);
             f.put('\x7f');
         },
         "checksum mismatch"},
        {"foreign file", [](const std::string& p) { std::ofstream(p, std::ios::trunc) << "hello, this is not a mesh at all......"; },
         "not a mesh cache file"},
    };
    for (const Damage& d : damages) {
        // Saved again in every round, because the Load of the round before removed the file.
        ASSERT_TRUE(cache.Save(key, *built));
        d.apply(path);
        // A new capture for each round keeps an earlier message from satisfying the check.
        LogCapture log;
        EXPECT_EQ(cache.Load(key), nullptr) << d.name;
        EXPECT_TRUE(log.Contains(d.logged)) << d.name;
        EXPECT_FALSE(std::filesystem::exists(path)) << d.name;
    }
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST_F(NavCacheFolder, UnwritableFolderIsReportedNotFatal) {
    std::filesystem::create_directories(folder.parent_path());
    // A plain file occupies the folder's path, so no folder can be made there whatever rights the
    // test runs with.
    std::ofstream(folder.string()) << "a file where the folder should be";
    NavMeshCache cache(folder.string());
    NavMeshBuilder b;
    auto built = b.Build(OpenField(), NavMeshSettings{});
    LogCapture log;
    EXPECT_FALSE(cache.Save(1, *built));
    EXPECT_TRUE(log.Contains("[NavMeshCache]"));
    std::filesystem::remove(folder);
}

}  // namespace
}  // namespace rv::navtest
