// The agent semantics the soldier AI reads, one row per rule, each on a fixture map built in code.
#include <functional>

#include "platform/nav/NavTestMaps.h"
#include "platform/nav/NavWorldFixture.h"

namespace rv::navtest {
namespace {

// Distance on the ground plane. Height is left out so that the small vertical gap between mesh and
// floor does not count against arrival.
float Flat(const Vector3& a, const Vector3& b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }
// Reads the transform, so the result includes any baseOffset above the mesh.
Vector3 Pos(NavAgent* a) { return a->transform().position(); }

// The name becomes part of the gtest test name, so it must be unique in the table and made of
// letters and digits.
struct ConformanceCase {
    const char* name;
    // A failed ASSERT inside the function returns from that function, which ends the row.
    std::function<void(NavWorld&)> run;
};

const ConformanceCase kCases[] = {
    {"OpenFieldPendingThenPathThenArrival",
     [](NavWorld& w) {
         w.Build(OpenField());
         NavAgent* a = w.Agent({0, 0, -10});
         EXPECT_FALSE(a->pathPending());
         EXPECT_FALSE(a->hasPath());
         EXPECT_EQ(a->remainingDistance(), NavAgent::kInfinity);
         ASSERT_TRUE(a->SetDestination({0, 0, 10}));
         // SetDestination just records the request; planning happens on a later frame. Until then
         // the remaining distance is infinite, so code that compares it with a threshold cannot
         // mistake a waiting agent for one that has arrived.
         EXPECT_TRUE(a->pathPending());
         EXPECT_FALSE(a->hasPath());
         EXPECT_EQ(a->pathStatus(), NavPathStatus::Invalid);
         EXPECT_EQ(a->remainingDistance(), NavAgent::kInfinity);
         w.Frames(1);
         EXPECT_FALSE(a->pathPending());
         EXPECT_TRUE(a->hasPath());
         EXPECT_EQ(a->pathStatus(), NavPathStatus::Complete);
         // The straight line is 20 long; the slack covers movement in the first frame and the snap
         // to the mesh.
         EXPECT_NEAR(a->remainingDistance(), 20.0f, 0.5f);
         ASSERT_GT(w.RunUntil([&] { return a->ReachedDestination(); }), 0);
         EXPECT_EQ(a->remainingDistance(), 0.0f);
         EXPECT_LT(Flat(Pos(a), {0, 0, 10}), NavAgent::kArrivalTolerance + 0.01f);
         // Arriving does not clear the path, so hasPath cannot be used to tell whether the agent
         // is still walking.
         EXPECT_TRUE(a->hasPath());
         // Another 60 frames show that it stays settled and does not drift or circle the goal.
         w.Frames(60);
         EXPECT_LT(a->velocity().magnitude(), 0.05f);
         EXPECT_EQ(a->remainingDistance(), 0.0f);
     }},
    {"SettingTheSameDestinationPlansAgain",
     [](NavWorld& w) {
         // Why the brain hands over a destination only when it changed: each call is a new plan.
         w.Build(OpenField());
         NavAgent* a = w.Agent({0, 0, -10});
         a->SetDestination({0, 0, 10});
         w.Frames(10);
         EXPECT_FALSE(a->pathPending());
         a->SetDestination({0, 0, 10});
         EXPECT_TRUE(a->pathPending());
         EXPECT_NEAR(a->destination().z, 10.0f, 1e-3f);
         w.Frames(1);
         EXPECT_FALSE(a->pathPending());
     }},
    {"RemainingDistanceFollowsTheWholeCorridorAroundWalls",
     [](NavWorld& w) {
         w.Build(Walls());
         NavAgent* a = w.Agent({0, 0, -5});
         a->SetDestination({0, 0, 5});
         w.Frames(1);
         NavPath path;
         ASSERT_EQ(w.nav->CalculatePath(Pos(a), {0, 0, 5}, path), NavPathStatus::Complete);
         // The goal is just 10 away in a straight line, so a value above 20 can come only from
         // measuring along the route round the walls.
         EXPECT_GT(a->remainingDistance(), 20.0f);
         // A separate query from the agent's current position gives an independent length to
         // compare with.
         EXPECT_NEAR(a->remainingDistance(), path.Length(), 0.5f);
         ASSERT_GT(w.RunUntil([&] { return a->ReachedDestination(); }), 0);
         EXPECT_LT(Flat(Pos(a), {0, 0, 5}), 0.15f);
     }},
    {"LanesWithCratesStayInTheLane",
     [](NavWorld& w) {
         w.Build(LanesWithCrates());
         NavAgent* a = w.Agent({0, 0, -15});
         a->SetDestination({0, 0, 15});
         float widest = 0.0f;
         // The condition doubles as a probe: it records the largest sideways offset during the
         // walk, which a check at the end would miss.
         ASSERT_GT(w.RunUntil([&] {
             widest = std::max(widest, std::abs(Pos(a).x));
             return a->ReachedDestination();
         }),
                   0);
         EXPECT_LT(widest, 2.0f);
         EXPECT_EQ(a->pathStatus(), NavPathStatus::Complete);
     }},
    {"StoppingDistanceSetToZeroAndRestored",
     [](NavWorld& w) {
         w.Build(OpenField());
         NavAgent* a = w.Agent({0, 0, -10});
         a->stoppingDistance = 3.0f;
         a->SetDestination({0, 0, 10});
         // With a stopping distance of 3 the agent counts as arrived while still short of the
         // goal.
         ASSERT_GT(w.RunUntil([&] { return a->ReachedDestination(); }), 0);
         w.Frames(60);
         const float left = Flat(Pos(a), {0, 0, 10});
         EXPECT_GT(left, 2.5f);
         EXPECT_LT(left, 3.2f);
         // The real gap is still reported after an early stop; it does not drop to 0 as it does on
         // a full arrival.
         EXPECT_NEAR(a->remainingDistance(), left, 0.1f);
         EXPECT_LT(a->velocity().magnitude(), 0.05f);
         // Taking cover: stopping distance 0 and the same spot again.
         a->stoppingDistance = 0.0f;
         // The same point is passed again to start a new plan, and this time the agent walks the
         // rest of the way in.
         a->SetDestination({0, 0, 10});
         ASSERT_GT(w.RunUntil([&] { return a->ReachedDestination(); }), 0);
         EXPECT_EQ(a->remainingDistance(), 0.0f);
         EXPECT_LT(Flat(Pos(a), {0, 0, 10}), NavAgent::kArrivalTolerance + 0.01f);
         // Raising the stopping distance again while standing on the goal must not push the agent
         // back out to 3.
         a->stoppingDistance = 3.0f;
         w.Frames(30);
         EXPECT_LT(Flat(Pos(a), {0, 0, 10}), NavAgent::kArrivalTolerance + 0.05f);
     }},
    {"SpeedZeroWhileMeleeingHoldsTheAgentOnItsPath",
     [](NavWorld& w) {
         w.Build(OpenField());
         NavAgent* a = w.Agent({0, 0, -10});
         a->SetDestination({0, 0, 10});
         w.Frames(30);
         a->speed = 0.0f;
         // These frames let the agent brake to a halt, so the position sampled next is a resting
         // one.
         w.Frames(60);
         const Vector3 held = Pos(a);
         w.Frames(60);
         EXPECT_LT(Vector3::Distance(Pos(a), held), 1e-3f);
         EXPECT_TRUE(a->hasPath());
         EXPECT_FALSE(a->pathPending());
         // The path keeps its remaining length during the hold; it is neither dropped nor treated
         // as finished.
         EXPECT_GT(a->remainingDistance(), 5.0f);
         // Giving the speed back is enough to resume, with no new SetDestination call.
         a->speed = 3.5f;
         ASSERT_GT(w.RunUntil([&] { return a->ReachedDestination(); }), 0);
     }},
    {"AccelerationRaisedForADodgeReachesFullSpeedAtOnce",
     [](NavWorld& w) {
         w.Build(OpenField());
         NavAgent* quick = w.Agent({-10, 0, -10}, "Dodger");
         NavAgent* slow = w.Agent({10, 0, -10}, "Walker");
         for (NavAgent* a : {quick, slow}) a->speed = 6.0f;
         // At this rate speed 6 takes 0.0006 s to reach, well inside one frame. The other agent
         // keeps the default acceleration and serves as the comparison.
         quick->acceleration = 10000.0f;
         quick->SetDestination({-10, 0, 10});
         slow->SetDestination({10, 0, 10});
         w.Frames(2);
         EXPECT_GT(quick->velocity().magnitude(), 5.5f);
         EXPECT_LT(slow->velocity().magnitude(), 0.5f);
     }},
    {"SwitchedOffAndOnKeepsItsPosition",
     [](NavWorld& w) {
         w.Build(OpenField());
         NavAgent* a = w.Agent({0, 0, -10});
         a->SetDestination({0, 0, 10});
         w.Frames(30);
         const Vector3 at = Pos(a);
         // Switching off takes the agent off the mesh and drops its path at once, without waiting
         // for a frame.
         a->SetEnabled(false);
         EXPECT_FALSE(a->isOnNavMesh());
         EXPECT_FALSE(a->hasPath());
         EXPECT_EQ(a->remainingDistance(), NavAgent::kInfinity);
         w.Frames(10);
         EXPECT_LT(Vector3::Distance(Pos(a), at), 1e-4f);
         a->SetEnabled(true);
         EXPECT_TRUE(a->isOnNavMesh());
         EXPECT_LT(Vector3::Distance(Pos(a), at), 0.05f);
         // The old destination is not picked up again; the caller has to set one after switching
         // the agent back on.
         EXPECT_FALSE(a->hasPath());
         // Moved while switched off (a stagger played by the animation): it comes back there.
         a->SetEnabled(false);
         a->transform().SetPosition(at + Vector3{1.5f, 0, 0});
         a->SetEnabled(true);
         EXPECT_LT(Vector3::Distance(Pos(a), at + Vector3{1.5f, 0, 0}), 0.05f);
         // Speed from before the switch-off is not carried over, so the agent does not slide away
         // from its new place.
         EXPECT_EQ(a->velocity().magnitude(), 0.0f);
         // Running on shows that no stored position pulls it back to where it was switched off.
         w.Frames(10);
         EXPECT_LT(Vector3::Distance(Pos(a), at + Vector3{1.5f, 0, 0}), 0.05f);
         EXPECT_TRUE(a->SetDestination({0, 0, 10}));
         ASSERT_GT(w.RunUntil([&] { return a->ReachedDestination(); }), 0);
     }},
    {"WarpToTheAnimatedBodyKeepsTheDestination",
     [](NavWorld& w) {
         w.Build(OpenField());
         NavAgent* a = w.Agent({0, 0, -10});
         a->SetDestination({0, 0, 10});
         w.Frames(20);
         // Unlike SetDestination, a warp does not go through the pending state: the agent has a
         // path straight away.
         ASSERT_TRUE(a->Warp({5, 0, 0}));
         EXPECT_LT(Flat(Pos(a), {5, 0, 0}), 0.05f);
         EXPECT_TRUE(a->hasPath());
         EXPECT_FALSE(a->pathPending());
         // After a frame the remaining distance is measured from the new place, about sqrt(5^2 +
         // 10^2) = 11.2, and not from where it stood before.
         w.Frames(1);
         EXPECT_NEAR(a->remainingDistance(), Vector3::Distance(Pos(a), {0, 0, 10}), 0.3f);
         // Placing the transform by hand counts as a warp too.
         a->transform().SetPosition({-5, 0, 0});
         w.Frames(1);
         // The tolerance is wider than after Warp because a frame has run and the agent may
         // already be walking on.
         EXPECT_LT(Flat(Pos(a), {-5, 0, 0}), 0.2f);
         ASSERT_GT(w.RunUntil([&] { return a->ReachedDestination(); }), 0);
         EXPECT_FALSE(a->Warp({100, 0, 100}));  // nowhere near the mesh: stays
         EXPECT_LT(Flat(Pos(a), {0, 0, 10}), 0.2f);
     }},
    {"SamplePositionWithinADistance",
     [](NavWorld& w) {
         w.Build(OpenField());
         NavMeshHit hit;
         // The query point is 1.5 above the floor, so a radius of 2 finds the mesh and the radius
         // of 1 below does not.
         ASSERT_TRUE(w.nav->SamplePosition({3, 1.5f, 3}, 2.0f, hit));
         EXPECT_NEAR(hit.position.y, 0.0f, 0.15f);
         EXPECT_NEAR(hit.distance, 1.5f, 0.15f);
         EXPECT_FALSE(w.nav->SamplePosition({3, 1.5f, 3}, 1.0f, hit));
         EXPECT_FALSE(w.nav->SamplePosition({50, 0, 0}, 5.0f, hit));
         // The mesh ends near x = 19.5, which is 30.5 from the query point: just inside a radius
         // of 31. The hit is the nearest edge point.
         ASSERT_TRUE(w.nav->SamplePosition({50, 0, 0}, 31.0f, hit));
         EXPECT_NEAR(hit.position.x, 19.5f, 0.3f);
     }},
    {"UnreachableIslandGivesAPartialPath",
     [](NavWorld& w) {
         w.Build(Island());
         NavAgent* a = w.Agent({0, 0, 0});
         // The call succeeds even for a place that cannot be reached; the shortfall shows up in
         // pathStatus after planning.
         ASSERT_TRUE(a->SetDestination({25, 0, 0}));
         w.Frames(1);
         EXPECT_FALSE(a->pathPending());
         EXPECT_TRUE(a->hasPath());
         EXPECT_EQ(a->pathStatus(), NavPathStatus::Partial);
         EXPECT_TRUE(a->isPathPartial());
         // Reaching the end of a partial path counts as arrival, with a remaining distance of 0.
         // Callers who need the true goal must look at pathStatus too.
         ASSERT_GT(w.RunUntil([&] { return a->ReachedDestination(); }), 0);
         // The agent stops at the edge of its own ground nearest the goal.
         EXPECT_NEAR(Pos(a).x, 9.5f, 0.3f);
         EXPECT_EQ(a->remainingDistance(), 0.0f);
         EXPECT_EQ(a->pathStatus(), NavPathStatus::Partial);
         NavPath path;
         EXPECT_EQ(w.nav->CalculatePath({0, 0, 0}, {25, 0, 0}, path), NavPathStatus::Partial);
     }},
    {"LedgeLinkIsHeldUntilTheGameCompletesIt",
     [](NavWorld& w) {
         NavGeometry g = Ledge();
         // The link is made from the geometry before Build and then handed to Build in its list,
         // so the order of these two calls matters.
         OffMeshLink* link = w.AddLink(g, kLedgeLinkStart, kLedgeLinkEnd);
         w.Build(g, {link});
         NavAgent* a = w.Agent({0, 0, -8});
         // With this off, the agent waits at the link until CompleteOffMeshLink is called, which
         // leaves time for the game to play its own move.
         a->autoTraverseOffMeshLink = false;
         ASSERT_TRUE(a->SetDestination({0, 2, 8}));
         ASSERT_GT(w.RunUntil([&] { return a->isOnOffMeshLink(); }), 0);
         NavLinkState on = a->currentOffMeshLink();
         ASSERT_TRUE(on.valid);
         // The state refers to the very link that was added, so game code can tell which one it is
         // on.
         EXPECT_EQ(on.link.get(), link);
         EXPECT_LT(Vector3::Distance(on.start, kLedgeLinkStart), 0.3f);
         EXPECT_LT(Vector3::Distance(on.end, kLedgeLinkEnd), 0.3f);
         EXPECT_TRUE(a->hasPath());
         EXPECT_FALSE(a->pathPending());
         EXPECT_LT(a->remainingDistance(), 12.0f);
         // A long wait does not time out: the agent stays on the link and does not creep off its
         // start.
         w.Frames(180);
         EXPECT_TRUE(a->isOnOffMeshLink());
         EXPECT_LT(Vector3::Distance(Pos(a), on.start), 0.05f);
         // Completion moves the agent to the far end at once, with no frame in between.
         EXPECT_TRUE(a->CompleteOffMeshLink());
         EXPECT_FALSE(a->isOnOffMeshLink());
         EXPECT_LT(Vector3::Distance(Pos(a), on.end), 0.3f);
         // With no link under way a second call reports false.
         EXPECT_FALSE(a->CompleteOffMeshLink());
         // The rest of the route is still in place, so the agent walks on without a new
         // destination.
         ASSERT_GT(w.RunUntil([&] { return a->ReachedDestination(); }), 0);
         EXPECT_NEAR(Pos(a).y, 2.0f, 0.15f);
         EXPECT_LT(Flat(Pos(a), {0, 2, 8}), 0.15f);
     }},
    {"LedgeLinkIsCrossedAloneWhenAllowed",
     [](NavWorld& w) {
         NavGeometry g = Ledge();
         OffMeshLink* link = w.AddLink(g, kLedgeLinkStart, kLedgeLinkEnd);
         w.Build(g, {link});
         // autoTraverseOffMeshLink is left alone here, so this row also fixes its default as on.
         NavAgent* a = w.Agent({0, 0, -8});
         a->SetDestination({0, 2, 8});
         bool sawLink = false;
         ASSERT_GT(w.RunUntil([&] {
             // Being on the link is a passing state that is over by arrival, so it has to be
             // latched while the agent walks.
             sawLink = sawLink || a->isOnOffMeshLink();
             return a->ReachedDestination();
         }),
                   0);
         EXPECT_TRUE(sawLink);
         EXPECT_NEAR(Pos(a).y, 2.0f, 0.15f);
     }},
    {"SwitchedOffLinkIsNotPlannedAcross",
     [](NavWorld& w) {
         NavGeometry g = Ledge();
         OffMeshLink* link = w.AddLink(g, kLedgeLinkStart, kLedgeLinkEnd);
         w.Build(g, {link});
         // Activation is changed after Build and takes effect on the next query in both
         // directions, with no rebuild. The ledge is cut off without the link, hence the partial
         // result.
         link->SetActivated(false);
         NavPath path;
         EXPECT_EQ(w.nav->CalculatePath({0, 0, -8}, {0, 2, 8}, path), NavPathStatus::Partial);
         link->SetActivated(true);
         EXPECT_EQ(w.nav->CalculatePath({0, 0, -8}, {0, 2, 8}, path), NavPathStatus::Complete);
     }},
    {"MeshVerticesOutlineTheCrates",
     [](NavWorld& w) {
         w.Build(LanesWithCrates());
         std::vector<Vector3> vertices = w.nav->Vertices();
         ASSERT_FALSE(vertices.empty());
         for (const Vector3& v : vertices) {
             // Vertices must lie on walkable ground, since callers may use them as places to
             // stand.
             NavMeshHit hit;
             EXPECT_TRUE(w.nav->SamplePosition(v, 0.3f, hit));
         }
         EXPECT_FALSE(w.nav->mesh()->VerticesNear({3, 0, 0}, 2.0f).empty());
         // Open ground in the middle of the lane has no vertices, so corners appear near obstacles
         // and not scattered over flat floor.
         EXPECT_TRUE(w.nav->mesh()->VerticesNear({0, 0, 0}, 1.0f).empty());
     }},
    {"RotationFollowsTheVelocityOnlyWhenAsked",
     [](NavWorld& w) {
         w.Build(OpenField());
         NavAgent* turning = w.Agent({-10, 0, -5}, "Turning");
         NavAgent* fixed = w.Agent({-10, 0, 5}, "Fixed");
         fixed->updateRotation = false;
         // Both agents walk along +X, at right angles to the way they face at the start, so the
         // one that turns is easy to tell from the one that does not.
         turning->SetDestination({10, 0, -5});
         fixed->SetDestination({10, 0, 5});
         w.Frames(90);
         // A dot product of 0.95 allows about 18 degrees of lag in turning; 0.999 below allows
         // under 3 degrees for the agent that must not turn.
         EXPECT_GT(Vector3::Dot(turning->transform().forward(), Vector3::right()), 0.95f);
         EXPECT_GT(Vector3::Dot(fixed->transform().forward(), Vector3::forward()), 0.999f);
     }},
    {"BaseOffsetLiftsTheTransformOffTheMesh",
     [](NavWorld& w) {
         w.Build(OpenField());
         NavAgent* a = w.Agent({0, 1, 0});
         a->baseOffset = 1.0f;
         // The destination is at floor height while the transform rides 1 above it, so the offset
         // must not keep the agent from arriving.
         a->SetDestination({0, 0, 5});
         ASSERT_GT(w.RunUntil([&] { return a->ReachedDestination(); }), 0);
         EXPECT_NEAR(Pos(a).y, 1.0f, 0.15f);
     }},
    {"DestinationBeforeTheMeshWaitsForIt",
     [](NavWorld& w) {
         NavAgent* a = w.Agent({0, 0, -10});
         // There is no mesh yet, but the request is accepted and stays pending instead of failing.
         EXPECT_TRUE(a->SetDestination({0, 0, 10}));
         EXPECT_TRUE(a->pathPending());
         w.Frames(5);
         EXPECT_TRUE(a->pathPending());
         // Building the mesh is enough to release the waiting request; SetDestination is not
         // called again.
         w.Build(OpenField());
         ASSERT_GT(w.RunUntil([&] { return a->ReachedDestination(); }), 0);
     }},
};

// gtest finds this by argument-dependent lookup and prints the row's name in place of the raw
// bytes of the struct.
void PrintTo(const ConformanceCase& c, std::ostream* os) { *os << c.name; }

class NavAgentConformance : public ::testing::TestWithParam<ConformanceCase> {};

TEST_P(NavAgentConformance, Holds) {
    // A new world for each row keeps agents, links and meshes from leaking into the next, so rows
    // can run alone or in any order.
    NavWorld w;
    GetParam().run(w);
}

// The last argument names each test after its row, so a single rule can be picked with a gtest
// filter instead of by index.
INSTANTIATE_TEST_SUITE_P(Table, NavAgentConformance, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ConformanceCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rv::navtest
