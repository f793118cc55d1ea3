/*
 * Exercises Transform on small hierarchies built in a World: world poses through a parent,
 * reparenting, sibling order, rotation helpers and change tracking. Expected values are worked out
 * by hand. Vectors are compared with a tolerance because rotation leaves small rounding errors.
 */
#include <gtest/gtest.h>

#include "platform/scene/World.h"

namespace rv {
namespace {

// Prints both vectors on failure. GoogleTest reports the line inside this helper, not the line of
// the caller.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_TRUE(Vector3::Approximately(a, b, 1e-4f)) << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}

TEST(Transform, WorldPoseFollowsTheParentChain) {
    World w;
    SceneObject* p = w.CreateObject("P");
    SceneObject* c = w.CreateObject("C", p);
    p->transform().SetPosition({10, 0, 0});
    p->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    p->transform().SetLocalScale({2, 2, 2});
    c->transform().SetLocalPosition({0, 0, 1});
    // The local (0,0,1) is scaled to (0,0,2), turned to (2,0,0) and then moved by the parent's 10
    // to give x = 12.
    ExpectNear(c->transform().position(), {12, 0, 0});  // +Z of a parent turned 90 about Y is +X
    ExpectNear(c->transform().forward(), {1, 0, 0});
    ExpectNear(c->transform().lossyScale(), {2, 2, 2});
    ExpectNear(p->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    // A direction ignores scale: the result keeps length 1 under a parent scaled by 2.
    ExpectNear(p->transform().TransformDirection({0, 0, 1}), {1, 0, 0});
    c->transform().SetPosition({10, 5, 0});
    // The world offset from the parent is (0,5,0). The turn about Y leaves it alone and the scale
    // of 2 halves it to 2.5.
    ExpectNear(c->transform().localPosition(), {0, 2.5f, 0});
}

TEST(Transform, ReparentKeepsWorldPoseOrLocalPose) {
    World w;
    SceneObject* a = w.CreateObject("A");
    SceneObject* b = w.CreateObject("B");
    SceneObject* c = w.CreateObject("C");
    a->transform().SetPosition({5, 0, 0});
    c->transform().SetPosition({1, 1, 1});
    c->transform().SetParent(&a->transform(), true);
    ExpectNear(c->transform().position(), {1, 1, 1});
    // Keeping the world pose means the local x becomes 1 - 5 = -4.
    ExpectNear(c->transform().localPosition(), {-4, 1, 1});
    c->transform().SetParent(&b->transform(), false);
    ExpectNear(c->transform().localPosition(), {-4, 1, 1});
    // B sits at the origin, so the kept local pose is now also the world pose, and the object has
    // jumped from (1,1,1).
    ExpectNear(c->transform().position(), {-4, 1, 1});
    // No object becomes its own ancestor.
    EXPECT_FALSE(b->transform().SetParent(&c->transform()));
    EXPECT_EQ(b->transform().parent(), nullptr);
}

TEST(Transform, ChildrenKeepTheirOrderAndSiblingMoves) {
    World w;
    SceneObject* p = w.CreateObject("P");
    for (const char* n : {"a", "b", "c"}) w.CreateObject(n, p);
    // Moving c to the front turns a, b, c into c, a, b, which shifts b from index 1 to 2.
    p->transform().Find("c")->SetAsFirstSibling();
    std::string order;
    for (Transform* t : p->transform().children()) order += t->gameObject()->name();
    EXPECT_EQ(order, "cab");
    EXPECT_EQ(p->transform().Find("b")->GetSiblingIndex(), 2);
}

TEST(Transform, LookAtAndRotateAround) {
    World w;
    SceneObject* o = w.CreateObject("O");
    o->transform().LookAt(Vector3{0, 0, -5});
    ExpectNear(o->transform().forward(), {0, 0, -1});
    o->transform().SetPosition({1, 0, 0});
    o->transform().RotateAround({0, 0, 0}, Vector3::up(), 90);
    // The same turn that takes +Z to +X takes +X to -Z.
    ExpectNear(o->transform().position(), {0, 0, -1});
}

TEST(Transform, ChangesAreCountedForPhysicsSync) {
    World w;
    SceneObject* p = w.CreateObject("P");
    SceneObject* c = w.CreateObject("C", p);
    uint32_t before = c->transform().version();
    c->transform().hasChanged = false;
    p->transform().SetPosition({1, 0, 0});
    // Only the parent moved. The child's local pose is unchanged, yet its version must grow
    // because its world pose did change.
    EXPECT_GT(c->transform().version(), before);
    EXPECT_TRUE(c->transform().hasChanged);
}

}  // namespace
}  // namespace rv
