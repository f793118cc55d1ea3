/*
 * Moves a character capsule through small scenes made of boxes and checks where it ends up, what
 * it reports as touched and whether it counts as grounded. The fixture's helpers place the
 * capsule, walk it and measure its feet, while a component on the same object records the contact
 * callbacks. A table runs the movement scenarios one after another in a world emptied each time;
 * separate tests cover a falling body and a wall that appears inside the capsule. Expected
 * positions are worked out from box faces, the capsule's radius and its skin.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/scene/SceneObject.h"

namespace rv::test {
namespace {

// Keeps a copy of every hit and never empties itself, so a test that counts the contacts of one
// move must clear `hits` first.
class HitCounter : public Component {
public:
    std::vector<ControllerColliderHit> hits;
    void OnControllerColliderHit(const ControllerColliderHit& hit) override { hits.push_back(hit); }
};

class CharacterCapsule : public PhysicsFixture {
protected:
    // A capsule 2 m tall, radius 0.5, feet skinWidth above y = footY.
    CharacterController* Capsule(const Vector3& feet) {
        SceneObject* o = world.CreateObject("Walker");
        // The object's position is the capsule's centre: half the height, 1.0, plus the 0.08 skin.
        // Height, radius and skin are not set here but are the controller's defaults, so changing
        // those defaults shifts the expected numbers in these tests.
        o->transform().SetPosition(feet + Vector3{0, 1.0f + 0.08f, 0});
        auto* cc = o->AddComponent<CharacterController>();
        counter = o->AddComponent<HitCounter>();
        return cc;
    }
    // Walks `steps` fixed moves of `perStep` with a downward pull, as a walking motor does.
    void Walk(CharacterController* cc, const Vector3& perStep, int steps) {
        // One frame per move, so a step of 0.1 is 6 m/s at 60 frames a second. The pull of 0.35
        // presses the capsule down on every move, and the grounded checks after a walk rely on it.
        for (int i = 0; i < steps; ++i) {
            Frames(1);
            cc->Move(perStep + Vector3{0, -0.35f, 0});
        }
    }
    SceneObject* Ramp(float degrees, float x) {
        // The box turns about its own centre at floor height, so its lower half sinks into the
        // floor. At 20 degrees with x = 8 the top face comes out of the ground near x = 6.5, at 60
        // degrees near x = 7.4.
        SceneObject* ramp = Box("Ramp", {x, 0, 0}, {20, 1, 6});
        ramp->transform().SetEulerAngles({0, 0, degrees});
        // The ramp was rotated after its box was made, so the new pose is handed to physics before
        // anything moves against it.
        physics->SyncTransforms();
        return ramp;
    }
    // Leaves the skin in: a capsule resting on ground at y = 0 gives 0.08, not 0.
    float Feet(CharacterController* cc) { return cc->transform().position().y - 1.0f; }
    // Belongs to the capsule made last. The table destroys the scene between scenarios, so read it
    // only after calling Capsule again.
    HitCounter* counter = nullptr;
};

TEST_F(CharacterCapsule, ScenariosTable) {
    enum Scenario { FlatWalk, StepUp, StepTooHigh, SteepSlope, WalkableRamp, WallSlide, Ceiling, Landing };
    struct Case {
        Scenario scenario;
        const char* name;
    } cases[] = {{FlatWalk, "flat walk"},   {StepUp, "step up"},         {StepTooHigh, "step too high"}, {SteepSlope, "too steep slope"},
                 {WalkableRamp, "ramp"},    {WallSlide, "wall slide"},   {Ceiling, "ceiling hit"},       {Landing, "landing"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the step, ramp or wall of the previous scenario would still stand in the
        // way.
        world.DestroyScene();
        Frames(1);
        Floor();
        switch (c.scenario) {
            case FlatWalk: {
                CharacterController* cc = Capsule({0, 0, 0});
                Walk(cc, {0, 0, 0.1f}, 30);
                EXPECT_NEAR(cc->transform().position().z, 3.0f, 0.01f);
                EXPECT_NEAR(Feet(cc), 0.08f, 0.01f) << "hovers by the skin";
                EXPECT_TRUE(cc->isGrounded());
                EXPECT_FALSE(HasFlag(cc->collisionFlags(), CollisionFlags::Sides));
                EXPECT_NEAR(cc->velocity().z, 0.1f * 60.0f, 0.1f);
                break;
            }
            case StepUp: {
                Box("Step", {0, 0.125f, 3}, {4, 0.25f, 2});
                CharacterController* cc = Capsule({0, 0, 0});
                // 40 * 0.1 = 4 m, which ends just at the far edge of the step (z from 2 to 4);
                // more steps would walk off it.
                Walk(cc, {0, 0, 0.1f}, 40);
                EXPECT_NEAR(Feet(cc), 0.25f + 0.08f, 0.02f);
                EXPECT_GT(cc->transform().position().z, 3.5f);
                EXPECT_TRUE(cc->isGrounded());
                break;
            }
            case StepTooHigh: {
                Box("Step", {0, 0.25f, 3}, {4, 0.5f, 2});
                CharacterController* cc = Capsule({0, 0, 0});
                Walk(cc, {0, 0, 0.1f}, 40);
                // The step's face is at z = 2, so a centre with radius 0.5 cannot pass 1.5.
                EXPECT_LT(cc->transform().position().z, 2.0f - 0.5f + 0.01f);
                EXPECT_NEAR(Feet(cc), 0.08f, 0.02f);
                bool face = false;
                // The downward pull can add contacts with other surfaces, so any hit will do whose
                // normal points back at the walker.
                for (const ControllerColliderHit& h : counter->hits)
                    face = face || (h.gameObject()->name() == "Step" && h.normal.z < -0.5f);
                EXPECT_TRUE(face) << "the step's edge was reported";
                break;
            }
            case SteepSlope: {
                Ramp(60.0f, 8.0f);
                CharacterController* cc = Capsule({0, 0, 0});
                // Asks for 8 m, enough to press against the ramp for the last steps rather than
                // stop short of it.
                Walk(cc, {0.1f, 0, 0}, 80);
                EXPECT_LT(Feet(cc), 0.5f) << "does not climb 60 degrees with a 45 degree limit";
                break;
            }
            case WalkableRamp: {
                Ramp(20.0f, 8.0f);
                CharacterController* cc = Capsule({0, 0, 0});
                Walk(cc, {0.1f, 0, 0}, 120);
                // The 12 m walk covers about 5.5 m of ramp, and 5.5 * tan(20) is roughly 2 m of
                // height.
                EXPECT_GT(Feet(cc), 1.5f) << "climbs 20 degrees";
                EXPECT_TRUE(cc->isGrounded());
                break;
            }
            case WallSlide: {
                Box("Wall", {0, 1, 2}, {20, 2, 1});
                CharacterController* cc = Capsule({0, 0, 0});
                Walk(cc, {0.05f, 0, 0.1f}, 40);
                Vector3 p = cc->transform().position();
                // The wall's near face is at z = 1.5; radius and skin keep the centre at 0.92.
                // Along x the walk asks for 40 * 0.05 = 2 m.
                EXPECT_NEAR(p.z, 1.5f - 0.5f - 0.08f, 0.02f);
                EXPECT_GT(p.x, 1.5f) << "keeps the part of the move along the wall";
                EXPECT_TRUE(HasFlag(cc->collisionFlags(), CollisionFlags::Sides));
                break;
            }
            case Ceiling: {
                Box("Roof", {0, 3, 0}, {10, 1, 10});
                CharacterController* cc = Capsule({0, 0, 0});
                Frames(1);
                CollisionFlags flags = cc->Move({0, 1.0f, 0});
                EXPECT_TRUE(HasFlag(flags, CollisionFlags::Above));
                // The roof's underside is at 2.5 and the head starts at 2.08, so only about 0.34
                // of the requested 1.0 is possible.
                EXPECT_NEAR(cc->transform().position().y + 1.0f + 0.08f, 2.5f, 0.02f);
                break;
            }
            case Landing: {
                CharacterController* cc = Capsule({0, 3, 0});
                Frames(1);
                EXPECT_FALSE(HasFlag(cc->Move({0, -1.0f, 0}), CollisionFlags::Below));
                EXPECT_FALSE(cc->isGrounded());
                // Drops whatever the first move recorded, so the count below covers the landing
                // alone.
                counter->hits.clear();
                CollisionFlags flags = cc->Move({0, -5.0f, 0});
                EXPECT_TRUE(HasFlag(flags, CollisionFlags::Below));
                EXPECT_TRUE(cc->isGrounded());
                EXPECT_NEAR(Feet(cc), 0.08f, 0.01f);
                ASSERT_EQ(counter->hits.size(), 1u) << "one callback per contact";
                const ControllerColliderHit& hit = counter->hits[0];
                EXPECT_EQ(hit.gameObject()->name(), "Floor");
                EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
                EXPECT_NEAR(hit.moveDirection.y, -1.0f, 1e-4f);
                // The distance travelled, not the 5 requested: the feet go from 2.08 down to 0.08.
                EXPECT_NEAR(hit.moveLength, 2.0f, 0.02f);
                EXPECT_NEAR(hit.point.y, 0.0f, 0.01f);
                break;
            }
        }
    }
}

TEST_F(CharacterCapsule, DynamicBodiesBounceOffTheCapsuleAndTriggersSeeIt) {
    Floor();
    CharacterController* cc = Capsule({0, 0, 0});
    Rigidbody* crate = DynamicBox("Crate", {0, 4, 0});
    Frames(90);
    // The head is at about 2.08. Without the capsule in its way the crate would have fallen past
    // it to the floor.
    EXPECT_GT(crate->transform().position().y, 2.0f) << "rests on the character's head";
    RaycastHit hit;
    ASSERT_TRUE(physics->Raycast({0, 1, -5}, {0, 0, 1}, hit));
    // The ray finds the controller itself as the collider, with no separate collider component
    // added.
    EXPECT_EQ(hit.collider(), cc);
}

TEST_F(CharacterCapsule, PushedOutOfWhatMovesIntoIt) {
    Floor();
    CharacterController* cc = Capsule({0, 0, 0});
    Frames(1);
    cc->Move({0, -0.1f, 0});
    // A wall appears overlapping the capsule's side.
    Box("Door", {0.8f, 1, 0}, {1, 2, 2});
    Frames(1);
    cc->Move({0, -0.1f, 0});
    // The door's face is at x = 0.3 while the capsule reaches 0.5. The move has no sideways part,
    // so getting the centre to about -0.2 is purely the overlap being resolved.
    EXPECT_LT(cc->transform().position().x, 0.3f - 0.5f + 0.01f);
}

}  // namespace
}  // namespace rv::test
