// Path queries against a plain Detour search on the same mesh: the same paths wherever the
// destination can be reached, and for a destination on another island (which the game knows
// without searching) a partial path that ends at least as near to it.
#include <gtest/gtest.h>

#include "DetourNavMesh.h"
#include "DetourNavMeshQuery.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavTestMaps.h"

namespace rv::navtest {
namespace {

// The whole search, as Detour answers it.
NavPathStatus SearchAll(const NavMesh& mesh, const Vector3& from, const Vector3& to, NavPath& path) {
    // Reset first, so the early returns below hand back no corners and the status of a fresh path,
    // even when the caller reuses the object.
    path = {};
    const NavMeshSettings& s = mesh.settings();
    // The search box around each end grows with the agent: a radius of 0.5 and a height of 2 give
    // half extents of 2 on each axis. An end with no polygon inside its box ends the search.
    const Vector3 ext{s.agentRadius * 4.0f, s.agentHeight, s.agentRadius * 4.0f};
    Vector3 start, end;
    dtPolyRef startRef = mesh.FindPoly(from, ext, &start);
    dtPolyRef endRef = mesh.FindPoly(to, ext, &end);
    if (!startRef || !endRef) return path.status;
    dtPolyRef polys[NavMesh::kMaxPathPolys];
    int count = 0;
    dtStatus st = mesh.query()->findPath(startRef, endRef, &start.x, &end.x, &mesh.filter(), polys, &count, NavMesh::kMaxPathPolys);
    if (dtStatusFailed(st) || count == 0) return path.status;
    // When the goal cannot be reached, Detour still succeeds and returns the way to the nearest
    // polygon it found. Comparing the last polygon with the wanted one catches that as well as the
    // partial flag does.
    const bool partial = dtStatusDetail(st, DT_PARTIAL_RESULT) || polys[count - 1] != endRef;
    Vector3 target = end;
    // On a partial path the snapped end lies on a polygon outside the corridor, so the target
    // becomes the point of the last reached polygon that is closest to the requested destination.
    if (partial) mesh.query()->closestPointOnPoly(polys[count - 1], &to.x, &target.x, nullptr);
    float corners[NavMesh::kMaxPathPolys * 3];
    int n = 0;
    mesh.query()->findStraightPath(&start.x, &target.x, polys, count, corners, nullptr, nullptr, &n, NavMesh::kMaxPathPolys);
    // Detour writes the corners as a flat run of floats, three to a corner.
    for (int i = 0; i < n; ++i) path.corners.push_back({corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]});
    path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return path.status;
}

TEST(NavPathQuery, AnswersAsAFullSearchDoes) {
    // Each map is a function, so its geometry is built only when its row runs. The expected status
    // is checked against both searches, which also shows that the plain search agrees with the
    // table.
    struct Case {
        const char* name;
        NavGeometry (*map)();
        Vector3 from, to;
        NavPathStatus status;
    } const cases[] = {
        {"open field", OpenField, {-15, 0, -15}, {15, 0, 12}, NavPathStatus::Complete},
        {"round the wall", Walls, {0, 0, -5}, {0, 0, 5}, NavPathStatus::Complete},
        {"through the crates", LanesWithCrates, {0, 0, -15}, {6, 0, 15}, NavPathStatus::Complete},
        {"on the island", Island, {22, 0, 0}, {28, 0, 3}, NavPathStatus::Complete},
        {"to the island", Island, {0, 0, 0}, {25, 0, 0}, NavPathStatus::Partial},
        {"from the island", Island, {25, 0, 2}, {-8, 0, -8}, NavPathStatus::Partial},
        {"to the island's corner", Island, {-9, 0, 9}, {29, 0, -4}, NavPathStatus::Partial},
        {"up the ledge without a link", Ledge, {0, 0, -5}, {3, 2, 5}, NavPathStatus::Partial},
    };
    for (const Case& c : cases) {
        NavMeshBuilder b;
        auto mesh = b.Build(c.map(), NavMeshSettings{});
        ASSERT_NE(mesh, nullptr) << c.name << ": " << b.error();
        NavPath ours, full;
        EXPECT_EQ(mesh->CalculatePath(c.from, c.to, ours), c.status) << c.name;
        EXPECT_EQ(SearchAll(*mesh, c.from, c.to, full), c.status) << c.name;
        ASSERT_FALSE(ours.corners.empty()) << c.name;
        ASSERT_FALSE(full.corners.empty()) << c.name;
        if (c.status == NavPathStatus::Complete) {
            // Asserted before the loop, because the loop indexes both lists by the length of the
            // first.
            ASSERT_EQ(ours.corners.size(), full.corners.size()) << c.name;
            for (size_t i = 0; i < ours.corners.size(); ++i)
                EXPECT_EQ(ours.corners[i], full.corners[i]) << c.name << " corner " << i;
        } else {
            // Partial paths need not match corner for corner: ours may end nearer to the
            // destination, but no more than 0.01 farther than the full search. The start has to be
            // the same.
            EXPECT_LE(Vector3::Distance(ours.corners.back(), c.to), Vector3::Distance(full.corners.back(), c.to) + 0.01f)
                << c.name;
            EXPECT_EQ(ours.corners.front(), full.corners.front()) << c.name;
        }
    }
}

TEST(NavPathQuery, IslandsAreTheMeshsUnjoinedParts) {
    NavMeshBuilder b;
    auto island = b.Build(Island(), NavMeshSettings{});
    auto field = b.Build(OpenField(), NavMeshSettings{});
    ASSERT_NE(island, nullptr);
    ASSERT_NE(field, nullptr);
    // Half extents for finding the polygon near each probe point, passed with no place to store
    // the snapped position because only the polygon is wanted.
    const Vector3 ext{1, 1, 1};
    EXPECT_EQ(island->islandCount(), 2);
    EXPECT_EQ(field->islandCount(), 1);
    EXPECT_NE(island->IslandOf(island->FindPoly({0, 0, 0}, ext, nullptr)), island->IslandOf(island->FindPoly({25, 0, 0}, ext, nullptr)));
    // Reference 0 is Detour's value for no polygon, so it belongs to no island. This also means a
    // probe that found nothing would give -1 in the comparisons here.
    EXPECT_EQ(island->IslandOf(0), -1);
    // A link joins the ledge's two floors into one island, either way round.
    NavGeometry linked = Ledge();
    linked.AddLink({kLedgeLinkStart, kLedgeLinkEnd, 0.5f, false, 1});
    // The same ledge without the link counts two islands, so the link alone accounts for the
    // joining checked below.
    EXPECT_EQ(b.Build(Ledge(), NavMeshSettings{})->islandCount(), 2);
    auto ledge = b.Build(linked, NavMeshSettings{});
    EXPECT_EQ(ledge->IslandOf(ledge->FindPoly({0, 2, 5}, ext, nullptr)), ledge->IslandOf(ledge->FindPoly({0, 0, -5}, ext, nullptr)));
    NavPath p;
    // The table above has the same two points on the unlinked ledge, where the path is only
    // partial.
    EXPECT_EQ(ledge->CalculatePath({0, 0, -5}, {3, 2, 5}, p), NavPathStatus::Complete);
}

}  // namespace
}  // namespace rv::navtest
