/*
 * Checks ray, line, sphere-cast and overlap queries, mostly in small scenes where the right answer
 * follows from the box sizes. Layer mask, trigger setting and maximum distance each narrow what a
 * query may report, and the tests put an unwanted collider in front of the wanted one so that a
 * filter that fails names the wrong object. Queries need no simulation, so frames are run only
 * where an object has to be destroyed or bodies have to move. The last test takes random rays
 * through a crowded scene and uses Bullet's own ray test as the reference.
 */
#include <gtest/gtest.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/Random.h"
#include "platform/core/Str.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/scene/SceneObject.h"
#include "platform/physics/PhysicsFixture.h"

namespace rv::test {
namespace {

using PhysicsQueries = PhysicsFixture;

// Bit n of the mask stands for layer n, so the wall on layer 8 is found by each mask with bit 8
// set, whatever else is set.
TEST_F(PhysicsQueries, RayMaskTestsTheObjectsLayerBitOnly) {
    Box("Wall", {0, 0, 10}, {4, 4, 1}, 8);
    struct Case {
        uint32_t mask;
        bool hits;
    } cases[] = {{1u << 8, true}, {(1u << 8) | 1u, true}, {1u, false}, {~(1u << 8), false}, {PhysicsWorld::kAllLayers, true}};
    for (const Case& c : cases) {
        RaycastHit hit;
        EXPECT_EQ(physics->Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, c.mask), c.hits) << "mask " << c.mask;
        if (c.hits) {
            // The wall is 1 m deep and centred at z = 10, so its near face is at 9.5, with the
            // normal pointing back at the ray.
            EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
            EXPECT_NEAR(hit.point.z, 9.5f, 1e-3f);
            EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
            EXPECT_EQ(hit.layer(), 8);
            EXPECT_EQ(hit.gameObject()->name(), "Wall");
        }
    }
}

TEST_F(PhysicsQueries, DefaultMaskSkipsIgnoreRaycastAndDistanceLimits) {
    // Stands in front of "Far", so a default mask that let layer 2 through would report this box
    // instead.
    Box("Hidden", {0, 0, 5}, {2, 2, 1}, 2);
    Box("Far", {0, 0, 20}, {2, 2, 1});
    RaycastHit hit;
    ASSERT_TRUE(physics->Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Far");
    // The near face of "Far" is at 19.5, half a metre beyond this limit.
    EXPECT_FALSE(physics->Raycast({0, 0, 0}, {0, 0, 1}, 19.0f));
    EXPECT_FALSE(physics->Raycast({0, 0, 0}, {0, 0, 0}, hit)) << "a zero direction goes nowhere";
}

TEST_F(PhysicsQueries, TriggersAreSkippedUnlessAsked) {
    Box("Trigger", {0, 0, 5}, {2, 2, 1}, 0, true);
    Box("Solid", {0, 0, 10}, {2, 2, 1});
    RaycastHit hit;
    ASSERT_TRUE(physics->Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Solid");
    ASSERT_TRUE(physics->Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, PhysicsWorld::kAllLayers, QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.gameObject()->name(), "Trigger");
    // With no explicit argument a query follows this world setting; the calls before and after
    // show that an explicit argument wins over it either way.
    physics->queriesHitTriggers = true;
    ASSERT_TRUE(physics->Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Trigger");
    ASSERT_TRUE(physics->Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, PhysicsWorld::kAllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.gameObject()->name(), "Solid");
    // The sphere sits at the trigger's centre, so only the trigger setting can leave the result
    // empty. Overlaps obey it as rays do.
    EXPECT_EQ(physics->OverlapSphere({0, 0, 5}, 0.5f, PhysicsWorld::kAllLayers, QueryTriggerInteraction::Ignore).size(), 0u);
}

// The ray starts inside a box, a sphere and a capsule at once. All three are left out, both of the
// closest hit and of the full list.
TEST_F(PhysicsQueries, ShapeContainingTheOriginIsNotReported) {
    Box("Around", {0, 0, 0}, {2, 2, 2});
    SceneObject* ball = world.CreateObject("Ball");
    ball->transform().SetPosition({0, 0, 0.5f});
    ball->AddComponent<SphereCollider>()->radius = 3.0f;
    SceneObject* pill = world.CreateObject("Pill");
    pill->AddComponent<CapsuleCollider>();
    Box("Beyond", {0, 0, 8}, {2, 2, 1});
    physics->SyncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(physics->Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Beyond");
    auto all = physics->RaycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(all.size(), 1u);
    // From outside, the same shapes are hit.
    ASSERT_TRUE(physics->Raycast({0, 0, -10}, {0, 0, 1}, hit));
    // The ball reaches back to z = 0.5 - 3 = -2.5 and the box only to -1, so from z = -10 the ball
    // comes first.
    EXPECT_EQ(hit.gameObject()->name(), "Ball");
}

TEST_F(PhysicsQueries, MeshBackFacesAreNotHit) {
    // The built-in plane faces +Y: seen from above it is a floor, from below it is nothing.
    SceneObject* ground = world.CreateObject("Ground");
    auto* mesh = ground->AddComponent<MeshCollider>();
    mesh->mesh = "plane";
    physics->SyncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(physics->Raycast({1, 5, 1}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    // A mesh hit also tells which triangle was struck.
    EXPECT_GE(hit.triangleIndex, 0);
    EXPECT_FALSE(physics->Raycast({1, -5, 1}, {0, 1, 0}, hit));
}

TEST_F(PhysicsQueries, RaycastAllReportsEachColliderOnceNearestFirst) {
    // Created far-to-near so that creation order cannot pass for distance order.
    Box("C", {0, 0, 30}, {2, 2, 1});
    Box("B", {0, 0, 20}, {2, 2, 1});
    Box("A", {0, 0, 10}, {2, 2, 1});
    // Spans x = 4.5 to 5.5, so a ray along x = 0 passes it by and the list stays at three.
    Box("Off", {5, 0, 15}, {1, 1, 1});
    auto hits = physics->RaycastAll({0, 0, 0}, {0, 0, 1}, 100.0f);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject()->name(), "A");
    EXPECT_EQ(hits[1].gameObject()->name(), "B");
    EXPECT_EQ(hits[2].gameObject()->name(), "C");
    EXPECT_LT(hits[0].distance, hits[1].distance);
    EXPECT_NEAR(hits[2].distance, 29.5f, 1e-3f);
}

TEST_F(PhysicsQueries, LinecastStopsAtItsEnd) {
    Box("Wall", {0, 0, 10}, {4, 4, 1});
    // The line ends at z = 9, short of the face at 9.5. The next one ends at 11 and goes through
    // it.
    EXPECT_FALSE(physics->Linecast({0, 0, 0}, {0, 0, 9}));
    RaycastHit hit;
    EXPECT_TRUE(physics->Linecast({0, 0, 0}, {0, 0, 11}, hit));
    // In metres from the start, not as a fraction of the line's length.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
}

TEST_F(PhysicsQueries, SphereCastHitsWhatARayWouldMiss) {
    // Spans x = 0.3 to 1.3, so its edge is 0.3 m off the ray. A sphere of radius 0.5 catches it
    // and one of 0.2 does not.
    Box("Post", {0.8f, 0, 10}, {1, 4, 1});
    EXPECT_FALSE(physics->Raycast({0, 0, 0}, {0, 0, 1}, 100.0f));
    RaycastHit hit;
    ASSERT_TRUE(physics->SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 100.0f));
    EXPECT_EQ(hit.gameObject()->name(), "Post");
    // Bullet's convex cast stops a little short (it is conservative).
    EXPECT_NEAR(hit.distance, 9.5f - std::sqrt(0.25f - 0.3f * 0.3f), 0.03f);
    EXPECT_FALSE(physics->SphereCast({0, 0, 0}, 0.2f, {0, 0, 1}, hit, 100.0f));
}

TEST_F(PhysicsQueries, OverlapSphereFindsSurfacesNotCentres) {
    // A long wall whose centre is far away but whose surface passes close by.
    Box("Wall", {0, 0, 20}, {2, 2, 38});
    Box("Near", {3, 0, 0}, {1, 1, 1}, 9);
    Box("Away", {10, 0, 0}, {1, 1, 1});
    auto found = physics->OverlapSphere({0, 0, 0}, 2.6f);
    // The wall starts at z = 20 - 19 = 1 and "Near" at x = 2.5, both within 2.6. "Away" starts at
    // 9.5.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_TRUE(physics->CheckSphere({0, 0, 0}, 2.6f));
    EXPECT_EQ(physics->OverlapSphere({0, 0, 0}, 2.6f, 1u << 9).size(), 1u);
    EXPECT_FALSE(physics->CheckSphere({0, 0, -5}, 1.0f));
    // Entirely inside a box still counts.
    EXPECT_EQ(physics->OverlapSphere({0, 0, 20}, 0.1f).size(), 1u);
}

TEST_F(PhysicsQueries, HitsOnBodiesNameTheChildCollider) {
    SceneObject* car = world.CreateObject("Car");
    car->AddComponent<Rigidbody>()->isKinematic = true;
    SceneObject* front = world.CreateObject("Front", car);
    front->transform().SetLocalPosition({0, 0, 2});
    front->AddComponent<BoxCollider>();
    SceneObject* back = world.CreateObject("Back", car);
    back->transform().SetLocalPosition({0, 0, -2});
    back->AddComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(physics->Raycast({0, 0, 10}, {0, 0, -1}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Front");
    // The hit names the child that owns the collider, while its body is the parent's. A hit that
    // lost track of the child would give the same object from both ends.
    EXPECT_EQ(hit.rigidbody(), car->GetComponent<Rigidbody>());
    ASSERT_TRUE(physics->Raycast({0, 0, -10}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Back");
}

// A caller may keep a hit for longer than the object lives. Afterwards it reads as null and layer
// -1 and does not lead to the destroyed collider.
TEST_F(PhysicsQueries, KeptHitReadsEmptyOnceItsColliderIsGone) {
    SceneObject* wall = Box("Wall", {0, 0, 10}, {4, 4, 1});
    RaycastHit hit;
    ASSERT_TRUE(physics->Raycast({0, 0, 0}, {0, 0, 1}, hit));
    world.Destroy(wall);
    Frames(1);
    EXPECT_EQ(hit.collider(), nullptr);
    EXPECT_EQ(hit.gameObject(), nullptr);
    EXPECT_EQ(hit.layer(), -1);
    EXPECT_FALSE(physics->Raycast({0, 0, 0}, {0, 0, 1}));
}

// Closest-hit rays skip what lies beyond the nearest hit found so far; over a crowded block of
// boxes touching face to face, bodies and spheres, every ray must answer exactly as Bullet's own
// world ray test does: the same collider, the same fraction to the bit.
TEST_F(PhysicsQueries, ClosestRayAnswersExactlyAsBulletsOwnRayTest) {
    Floor();
    for (int x = 0; x < 12; ++x)
        for (int z = 0; z < 12; ++z) {
            // Leaves gaps in the grid: (0, 0) gives 0 and is skipped, (1, 0) gives 7 % 5 = 2 and
            // stays, with height 1 + 13 % 7 = 7.
            if ((x * 7 + z * 3) % 5 == 0) continue;
            const float height = 1.0f + float((x * 13 + z * 5) % 7);
            Box(Str("Block", x, "_", z), {x * 4.0f, height * 0.5f, z * 4.0f}, {4, height, 4});
        }
    for (int i = 0; i < 20; ++i) DynamicBox(Str("Crate", i), {3.0f + i * 2.1f, 12.0f, 5.0f + i * 1.7f});
    Frames(20);
    // The reference below asks Bullet directly, so pending transforms must be in Bullet before
    // either side is asked.
    physics->SyncTransforms();
    btCollisionWorld* raw = physics->dynamicsWorld();
    // A fixed seed, so the ray number in a failure message means the same ray on the next run.
    Random random(11);
    int hits = 0;
    for (int i = 0; i < 600; ++i) {
        // Starts at 9 m or higher, above the tallest block at 7 m, so no ray begins inside a
        // block.
        Vector3 origin{random.Range(-10.0f, 60.0f), random.Range(9.0f, 30.0f), random.Range(-10.0f, 60.0f)};
        Vector3 direction{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 0.2f), random.Range(-1.0f, 1.0f)};
        // Too short to give a dependable direction once normalised.
        if (direction.magnitude() < 0.1f) continue;
        const float length = random.Range(5.0f, 500.0f);
        Vector3 end = origin + direction.normalized() * length;
        btCollisionWorld::ClosestRayResultCallback expected(ToBt(origin), ToBt(end));
        // Equality to the bit needs the same ray algorithm on both sides, not only the same
        // geometry.
        expected.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        raw->rayTest(ToBt(origin), ToBt(end), expected);
        RaycastHit hit;
        // The reference knows nothing of layer masks, so the query must not filter by layer
        // either.
        const bool found = physics->Raycast(origin, direction, hit, length, PhysicsWorld::kAllLayers);
        ASSERT_EQ(found, expected.hasHit()) << "ray " << i;
        if (!found) continue;
        ++hits;
        EXPECT_EQ(hit.collider(), PhysicsWorld::ColliderOf(expected.m_collisionObject, -1)) << "ray " << i;
        // Compared without tolerance: the fraction is multiplied by the same length, so any
        // difference comes from the fraction itself.
        EXPECT_EQ(hit.distance, expected.m_closestHitFraction * length) << "ray " << i;
    }
    // Guards against an empty success: if nearly all rays missed, the comparisons above would
    // hardly have run.
    EXPECT_GT(hits, 200);
}

}  // namespace
}  // namespace rv::test
