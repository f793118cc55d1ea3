/*
 * Runs small scenes frame by frame and checks which collision and trigger callbacks reach the
 * components on each side, how often and in what order. A recorder component turns each callback
 * into a line of text, and the tests count those lines. It is attached before the scene's first
 * frame, so the first enter cannot be missed. Where a quiet log could mean either a sleeping pair
 * or an ended one, the physics world's own pair count tells them apart. Two further components
 * with few or no hooks show that callbacks nobody handles cost no collision records.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/scene/SceneObject.h"

namespace rv::test {
namespace {

// Writes every physics callback it gets as "Hook:OtherName".
class ContactRecorder : public Component {
public:
    // In order of arrival and never cleared, so counts cover the whole test. A test that asks
    // about a later stretch has to compare with a count taken earlier.
    std::vector<std::string> log;
    // Grows by one for each collision enter, in step with the "CollisionEnter" lines; stays and
    // exits add nothing.
    std::vector<Vector3> enterVelocities;
    // Optional: left empty, the recorder only logs. It gets the recorder itself so that a lambda
    // can reach the world through it.
    std::function<void(ContactRecorder&, Collider&)> onTriggerEnter;
    std::function<void(ContactRecorder&, const Collision&)> onCollisionEnter;

    void OnTriggerEnter(Collider& other) override {
        // Logged before the hook runs, because the hook may destroy the other object and its name
        // is needed here.
        log.push_back("TriggerEnter:" + other.gameObject()->name());
        if (onTriggerEnter) onTriggerEnter(*this, other);
    }
    void OnTriggerStay(Collider& other) override { log.push_back("TriggerStay:" + other.gameObject()->name()); }
    void OnTriggerExit(Collider& other) override { log.push_back("TriggerExit:" + other.gameObject()->name()); }
    void OnCollisionEnter(const Collision& c) override {
        log.push_back("CollisionEnter:" + c.gameObject()->name());
        enterVelocities.push_back(c.relativeVelocity);
        // A copy of the latest enter's contacts, replaced at the next enter. It lets a test look
        // at the points after the callback has returned.
        lastContacts = c.contacts;
        if (onCollisionEnter) onCollisionEnter(*this, c);
    }
    void OnCollisionStay(const Collision& c) override { log.push_back("CollisionStay:" + c.gameObject()->name()); }
    void OnCollisionExit(const Collision& c) override { log.push_back("CollisionExit:" + c.gameObject()->name()); }
    // Matches whole entries, so "CollisionExit:Box" does not count "CollisionExit:Box0".
    int Count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }
    std::vector<ContactPoint> lastContacts;
};

using PhysicsEvents = PhysicsFixture;

TEST_F(PhysicsEvents, LandingEntersOnceThenStaysWithPreSolverVelocity) {
    SceneObject* floor = Floor();
    auto* floorLog = floor->AddComponent<ContactRecorder>();
    Rigidbody* box = DynamicBox("Box", {0, 5.5f, 0});
    auto* boxLog = box->gameObject()->AddComponent<ContactRecorder>();
    // At 60 frames a second the 5 m fall takes about 1.01 s, or 61 frames. That leaves nearly 60
    // frames at rest, well over the 30 stays asked for below.
    Frames(120);
    EXPECT_EQ(boxLog->Count("CollisionEnter:Floor"), 1);
    EXPECT_EQ(floorLog->Count("CollisionEnter:Box"), 1);
    EXPECT_GT(boxLog->Count("CollisionStay:Floor"), 30);
    EXPECT_EQ(boxLog->Count("CollisionExit:Floor"), 0);
    // Falling 5 m reaches about sqrt(2 g h) = 9.9 m/s before the floor stops it.
    ASSERT_EQ(boxLog->enterVelocities.size(), 1u);
    // The velocity is the receiver's minus the other's: -9.9 - 0 for the box, 0 - (-9.9) = 9.9 for
    // the floor. Read after the solver had stopped the box, both would be near zero.
    EXPECT_NEAR(boxLog->enterVelocities[0].y, -9.9f, 0.6f);
    EXPECT_NEAR(floorLog->enterVelocities[0].y, 9.9f, 0.6f);
    ASSERT_FALSE(boxLog->lastContacts.empty());
    EXPECT_NEAR(boxLog->lastContacts[0].normal.y, 1.0f, 1e-3f) << "normals point towards the receiver";
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsEvents, KinematicBodyPassingATriggerEntersAndExitsOnce) {
    SceneObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, 0, true);
    auto* zoneLog = zone->AddComponent<ContactRecorder>();
    Rigidbody* mover = DynamicBox("Mover", {-5, 0, 0});
    mover->isKinematic = true;
    auto* moverLog = mover->gameObject()->AddComponent<ContactRecorder>();
    // The zone spans x = -1 to 1 and the mover is 1 m wide, so they overlap while its centre is
    // between -1.5 and 1.5. At 0.1 m a frame that is about i = 35 to 65, some 30 frames for the
    // stays. The last position, 4.9, is well clear, so the exit is due before the loop ends.
    for (int i = 0; i < 100; ++i) {
        mover->transform().SetPosition({-5.0f + i * 0.1f, 0, 0});
        Frames(1);
    }
    EXPECT_EQ(zoneLog->Count("TriggerEnter:Mover"), 1);
    EXPECT_EQ(zoneLog->Count("TriggerExit:Mover"), 1);
    EXPECT_EQ(moverLog->Count("TriggerEnter:Zone"), 1);
    EXPECT_EQ(moverLog->Count("TriggerExit:Zone"), 1);
    EXPECT_GT(zoneLog->Count("TriggerStay:Mover"), 10);
    // Enter comes before every stay, exit after.
    EXPECT_EQ(zoneLog->log.front(), "TriggerEnter:Mover");
    EXPECT_EQ(zoneLog->log.back(), "TriggerExit:Mover");
}

// Neither object has a Rigidbody. The zone does have a listener, so an empty log means the static
// pair itself is passed over.
TEST_F(PhysicsEvents, StaticColliderInsideAStaticTriggerReportsNothing) {
    SceneObject* zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, 0, true);
    auto* zoneLog = zone->AddComponent<ContactRecorder>();
    Box("Rock", {0, 0, 0}, {1, 1, 1});
    Frames(5);
    EXPECT_TRUE(zoneLog->log.empty());
}

TEST_F(PhysicsEvents, DestroyingAnOverlappingObjectDeliversExit) {
    SceneObject* zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, 0, true);
    auto* zoneLog = zone->AddComponent<ContactRecorder>();
    Rigidbody* crate = DynamicBox("Crate", {0, 0, 0});
    // Without gravity the crate stays in the zone. Falling out would cause an exit of its own and
    // hide whether destruction delivers one.
    crate->useGravity = false;
    Frames(3);
    ASSERT_EQ(zoneLog->Count("TriggerEnter:Crate"), 1);
    world.Destroy(crate->gameObject());
    Frames(1);
    EXPECT_EQ(zoneLog->Count("TriggerExit:Crate"), 1);
    // More frames after the exit show that the ended pair is forgotten and not reported again.
    Frames(3);
    EXPECT_EQ(zoneLog->Count("TriggerExit:Crate"), 1);
    EXPECT_EQ(physics->contactPairCount(), 0u);

    // Switching a collider off counts the same.
    Rigidbody* other = DynamicBox("Other", {0, 0, 0});
    other->useGravity = false;
    Frames(2);
    ASSERT_EQ(zoneLog->Count("TriggerEnter:Other"), 1);
    other->gameObject()->SetActive(false);
    // No frame runs between SetActive and this check, so the exit has to be delivered during the
    // call itself. The destroyed crate above was given a frame first.
    EXPECT_EQ(zoneLog->Count("TriggerExit:Other"), 1);
}

TEST_F(PhysicsEvents, CallbacksMayDestroyAndCreateObjects) {
    SceneObject* zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, 0, true);
    auto* zoneLog = zone->AddComponent<ContactRecorder>();
    int spawned = 0;
    // Each body made here starts inside the zone, so it enters as well and calls this lambda
    // again, while physics is still handing out events.
    zoneLog->onTriggerEnter = [&](ContactRecorder& self, Collider& other) {
        self.world().Destroy(other.gameObject());
        // A new body inside the zone, made from within the callback.
        SceneObject* fresh = self.world().CreateObject("Fresh" + std::to_string(spawned++));
        fresh->AddComponent<BoxCollider>();
        fresh->AddComponent<Rigidbody>()->useGravity = false;
        // Ends the chain. The three crates give Fresh0 to Fresh2, which stay active and enter in
        // turn; from Fresh3 on, spawned is above 3 and the new body is switched off before it can
        // enter.
        if (spawned > 3) fresh->SetActive(false);
    };
    for (int i = 0; i < 3; ++i) {
        Rigidbody* b = DynamicBox("Crate" + std::to_string(i), {0, 0, 0});
        b->useGravity = false;
    }
    Frames(10);
    EXPECT_EQ(zoneLog->Count("TriggerEnter:Crate0"), 1);
    EXPECT_EQ(zoneLog->Count("TriggerExit:Crate0"), 1);
    // Only a lower bound, one per crate: how many of the fresh bodies get their own enter within
    // ten frames is left open.
    EXPECT_GE(spawned, 3);
}

TEST_F(PhysicsEvents, IgnoredLayerPairsNeitherCollideNorTouch) {
    SceneObject* floor = Floor();
    floor->SetLayer(9);
    auto* floorLog = floor->AddComponent<ContactRecorder>();
    Rigidbody* ghost = DynamicBox("Ghost", {0, 2, 0});
    ghost->gameObject()->SetLayer(8);
    physics->IgnoreLayerCollision(8, 9);
    // Set as (8, 9) and read as (9, 8): the pair has no order.
    EXPECT_TRUE(physics->GetIgnoreLayerCollision(9, 8));
    Frames(60);
    // In one second of free fall the ghost drops about 4.9 m, from 2 to -2.9. Stopped by the floor
    // it would rest near 0.5.
    EXPECT_LT(ghost->transform().position().y, -1.0f);
    EXPECT_TRUE(floorLog->log.empty());
    physics->IgnoreLayerCollision(8, 9, false);
    EXPECT_TRUE(physics->LayersCollide(8, 9));
}

// The car has the body but no collider, and the wheel has the collider but no body. One landing
// must reach both objects, once each.
TEST_F(PhysicsEvents, CollisionsAlsoReachTheBodysObject) {
    Floor();
    SceneObject* car = world.CreateObject("Car");
    car->transform().SetPosition({0, 3, 0});
    car->AddComponent<Rigidbody>();
    auto* carLog = car->AddComponent<ContactRecorder>();
    SceneObject* wheel = world.CreateObject("Wheel", car);
    wheel->AddComponent<SphereCollider>();
    auto* wheelLog = wheel->AddComponent<ContactRecorder>();
    Frames(90);
    EXPECT_EQ(carLog->Count("CollisionEnter:Floor"), 1);
    EXPECT_EQ(wheelLog->Count("CollisionEnter:Floor"), 1);
}

// --- sleeping pairs, removal, components without physics hooks ---------------------------------

// Handles collision enters only; every other hook is the base's.
class EnterOnly : public Component {
public:
    int enters = 0;
    void OnCollisionEnter(const Collision&) override { ++enters; }
};

// Handles nothing at all.
class Silent : public Component {};

// The override is private but still runs when called through the base, because access is checked
// against the type the call is made through.
class PrivateStay : public Component {
    void OnCollisionStay(const Collision&) override {}
};

TEST(PhysicsHooks, AKindHandlesExactlyTheHooksItOverrides) {
    EXPECT_EQ(Component::PhysicsHooksOf<Silent>(), 0);
    EXPECT_EQ(Component::PhysicsHooksOf<EnterOnly>(), Component::kCollisionEnter);
    // An override made private cannot be seen from outside, so it counts as handled.
    EXPECT_EQ(Component::PhysicsHooksOf<PrivateStay>(), Component::kCollisionStay);
    // The recorder overrides enter, stay and exit for both collisions and triggers, which makes up
    // the full mask.
    EXPECT_EQ(Component::PhysicsHooksOf<ContactRecorder>(), Component::kAllPhysicsHooks);
    World world;
    // Read from a component that was added to an object, the mask must equal the one worked out
    // from its type alone.
    EXPECT_EQ(world.CreateObject("A")->AddComponent<EnterOnly>()->physicsHooks(), Component::kCollisionEnter);
}

TEST_F(PhysicsEvents, SleepingPairStaysQuietUntilItWakesAndThenExitsOnce) {
    Floor();
    // Placed with its underside on the floor, so the contact starts without a fall or a bounce.
    Rigidbody* box = DynamicBox("Box", {0, 0.5f, 0});
    auto* boxLog = box->gameObject()->AddComponent<ContactRecorder>();
    Frames(30);
    ASSERT_EQ(boxLog->Count("CollisionEnter:Floor"), 1);
    // Resting long enough puts the box to sleep; the pair stands but has nothing to say.
    for (int i = 0; i < 600 && !box->IsSleeping(); ++i) Frames(1);
    ASSERT_TRUE(box->IsSleeping());
    // Lets any last stays arrive before the baseline is taken.
    Frames(2);
    const int staysBefore = boxLog->Count("CollisionStay:Floor");
    Frames(60);
    EXPECT_EQ(boxLog->Count("CollisionStay:Floor"), staysBefore) << "no stays while both sides sleep";
    EXPECT_EQ(physics->contactPairCount(), 1u) << "the sleeping pair is still touching";

    // A nudge wakes it: stays come back, and it is the same contact (no second enter).
    box->WakeUp();
    Frames(5);
    EXPECT_GT(boxLog->Count("CollisionStay:Floor"), staysBefore);
    EXPECT_EQ(boxLog->Count("CollisionEnter:Floor"), 1);
    EXPECT_EQ(boxLog->Count("CollisionExit:Floor"), 0);

    // Thrown up, it leaves the floor: one exit, then it lands again with a new enter.
    box->AddForce({0, 8, 0}, ForceMode::VelocityChange);
    // At 8 m/s upwards the box is about 2 m up after 20 frames and lands after about 1.6 s, or 98
    // frames. The first check falls in mid-flight; the 120 frames that follow cover the landing.
    Frames(20);
    EXPECT_EQ(boxLog->Count("CollisionExit:Floor"), 1);
    Frames(120);
    EXPECT_EQ(boxLog->Count("CollisionEnter:Floor"), 2);
}

TEST_F(PhysicsEvents, RemovingASleepingBodyEndsItsContacts) {
    SceneObject* floor = Floor();
    auto* floorLog = floor->AddComponent<ContactRecorder>();
    Rigidbody* box = DynamicBox("Box", {0, 0.5f, 0});
    for (int i = 0; i < 600 && !box->IsSleeping(); ++i) Frames(1);
    // The loop above also stops after 600 frames, so this tells a sleeping box from one that never
    // settled.
    ASSERT_TRUE(box->IsSleeping());
    ASSERT_EQ(floorLog->Count("CollisionEnter:Box"), 1);
    // Both sides are at rest and no movement will end the pair. The exit must come from the
    // removal itself.
    world.Destroy(box->gameObject());
    Frames(1);
    EXPECT_EQ(floorLog->Count("CollisionExit:Box"), 1);
    EXPECT_EQ(physics->contactPairCount(), 0u);
    Frames(10);
    EXPECT_EQ(floorLog->Count("CollisionExit:Box"), 1);
}

TEST_F(PhysicsEvents, ComponentsThatHandleNoCollisionHookGetNoRecords) {
    SceneObject* floor = Floor();
    floor->AddComponent<Silent>();
    Rigidbody* box = DynamicBox("Box", {0, 2, 0});
    box->gameObject()->AddComponent<Silent>();
    Frames(90);
    // The pair is tracked even though nobody listens; only the records handed to callbacks are
    // left out.
    ASSERT_EQ(physics->contactPairCount(), 1u);
    EXPECT_EQ(physics->collisionsBuilt(), 0u) << "nobody reads them, so none are built";

    // One component that handles only enters: built for its enter alone, never for stays.
    auto* enterOnly = box->gameObject()->AddComponent<EnterOnly>();
    // 6 m/s upwards gives about 1.2 s of flight, or 73 frames, so the 120 frames include one new
    // landing and a stretch of rest after it.
    box->AddForce({0, 6, 0}, ForceMode::VelocityChange);
    Frames(120);
    EXPECT_EQ(enterOnly->enters, 1);
    // The total since the start: nothing for the first landing, the take-off, the stays or the
    // floor's silent side, and one for the new enter.
    EXPECT_EQ(physics->collisionsBuilt(), 1u);
}

TEST_F(PhysicsEvents, TriggerEntersAndExitsAsBodiesCrossIt) {
    struct Case {
        const char* name;
        bool moverIsKinematic;
    };
    for (const Case& c : {Case{"falling body", false}, Case{"kinematic body", true}}) {
        SCOPED_TRACE(c.name);
        // Each case gets a world of its own, so its pair count starts at zero and no mover from
        // the other case is in the zone.
        World local;
        local.time().SetFixedDeltaTime(1.0f / 60.0f);
        PhysicsWorld* localPhysics = local.AddSystem<PhysicsWorld>();
        SceneObject* zone = local.CreateObject("Zone");
        auto* zoneBox = zone->AddComponent<BoxCollider>();
        zoneBox->size = {4, 1, 4};
        zoneBox->isTrigger = true;
        auto* zoneLog = zone->AddComponent<ContactRecorder>();
        SceneObject* mover = local.CreateObject("Mover");
        mover->transform().SetPosition({0, 4, 0});
        mover->AddComponent<BoxCollider>();
        auto* body = mover->AddComponent<Rigidbody>();
        body->isKinematic = c.moverIsKinematic;
        localPhysics->SyncTransforms();
        for (int i = 0; i < 120; ++i) {
            // The zone spans y = -0.5 to 0.5. The mover's centre is inside it from i = 44 (y =
            // 0.48) to i = 56 (y = -0.48) and ends at -5.52, far below.
            if (c.moverIsKinematic) mover->transform().SetPosition({0, 4.0f - i * 0.08f, 0});
            RunFrames(local, 1, 1.0f / 60.0f);
        }
        EXPECT_EQ(zoneLog->Count("TriggerEnter:Mover"), 1);
        EXPECT_EQ(zoneLog->Count("TriggerExit:Mover"), 1);
        EXPECT_EQ(zoneLog->log.front(), "TriggerEnter:Mover");
        EXPECT_EQ(zoneLog->log.back(), "TriggerExit:Mover");
        EXPECT_EQ(localPhysics->contactPairCount(), 0u);
    }
}

TEST_F(PhysicsEvents, StaticColliderMovedOntoASleepingBodyIsNoticed) {
    Floor();
    Rigidbody* box = DynamicBox("Box", {0, 0.5f, 0});
    auto* boxLog = box->gameObject()->AddComponent<ContactRecorder>();
    for (int i = 0; i < 600 && !box->IsSleeping(); ++i) Frames(1);
    ASSERT_TRUE(box->IsSleeping());
    // A static trigger far away is moved over the resting box: only that move tells physics.
    SceneObject* zone = Box("Zone", {50, 0.5f, 50}, {2, 2, 2}, 0, true);
    // Gives the zone time to be known at its far position, so the later enter can only come from
    // the move.
    Frames(3);
    EXPECT_EQ(boxLog->Count("TriggerEnter:Zone"), 0);
    zone->transform().SetPosition({0, 0.5f, 0});
    // Woken after the move, so the next step has an awake body and the zone already in its new
    // place.
    box->WakeUp();
    Frames(3);
    EXPECT_EQ(boxLog->Count("TriggerEnter:Zone"), 1);
}

// Contacts of sleeping pairs are carried from step to step without being read again; when one
// of them ends, Bullet's list of contacts closes up, and the others must still be known.
TEST_F(PhysicsEvents, SleepingPairsStandWhileOthersAmongThemEnd) {
    SceneObject* floor = Floor();
    auto* floorLog = floor->AddComponent<ContactRecorder>();
    std::vector<Rigidbody*> boxes;
    // At 3 m between centres, 1 m boxes leave 2 m gaps. They never touch each other, so the only
    // pairs are the four with the floor.
    for (int i = 0; i < 4; ++i) boxes.push_back(DynamicBox("Box" + std::to_string(i), {i * 3.0f, 0.5f, 0}));
    auto asleep = [&] {
        for (Rigidbody* b : boxes)
            if (b && !b->IsSleeping()) return false;
        return true;
    };
    for (int i = 0; i < 600 && !asleep(); ++i) Frames(1);
    ASSERT_TRUE(asleep());
    ASSERT_EQ(physics->contactPairCount(), 4u);
    world.Destroy(boxes[0]->gameObject());
    // Cleared but not erased, so index and name keep matching: boxes[3] is still "Box3" further
    // down.
    boxes[0] = nullptr;
    Frames(30);
    EXPECT_EQ(floorLog->Count("CollisionExit:Box0"), 1);
    EXPECT_EQ(physics->contactPairCount(), 3u);
    world.Destroy(boxes[2]->gameObject());
    boxes[2] = nullptr;
    Frames(60);
    EXPECT_EQ(floorLog->Count("CollisionExit:Box2"), 1);
    EXPECT_EQ(physics->contactPairCount(), 2u) << "the two still sleeping stand";
    for (const char* other : {"Box1", "Box3"}) {
        SCOPED_TRACE(other);
        // A pair lost and found again would show up as an exit and a second enter, even though the
        // pair count had recovered.
        EXPECT_EQ(floorLog->Count(std::string("CollisionEnter:") + other), 1);
        EXPECT_EQ(floorLog->Count(std::string("CollisionExit:") + other), 0);
    }
    // Thrown up, a sleeper leaves: its pair ends though the floor never woke.
    boxes[3]->AddForce({0, 8, 0}, ForceMode::VelocityChange);
    Frames(20);
    EXPECT_EQ(floorLog->Count("CollisionExit:Box3"), 1);
    // Box1 sleeps through all of this, so its pair must outlast the end of the other three.
    EXPECT_EQ(floorLog->Count("CollisionExit:Box1"), 0);
}

}  // namespace
}  // namespace rv::test
