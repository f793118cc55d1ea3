// Aircraft: the helicopter's flight toward its top speed and its tilt, its fall when left, the
// jet's thrust targets and missile rails, and the enemy helicopter's, Apache's and jet's cycles.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/physics/Rigidbody.h"
#include "platform/physics/RigidbodyConstraints.h"
#include "vehicles/Apache.h"
#include "vehicles/ApacheAIController.h"
#include "vehicles/F22.h"
#include "vehicles/F22AIController.h"
#include "vehicles/F22UserController.h"
#include "vehicles/Helicopter.h"
#include "vehicles/HelicopterAIController.h"
#include "vehicles/VehicleFixture.h"
#include "support/ScopedPart.h"
#include "vehicles/VehicleLinks.h"
#include "vehicles/VehicleMission.h"

namespace rv::test {
namespace {

// Flies aircraft in a small VehicleWorld and checks where they end up, what they fire and which
// controller holds them. Player flights set stick and trigger fields on the controller, then step
// the world with Frames. Most enemy tests instead call the AI's Think directly with a hand-made
// hero and a step of 0.02, so the craft moves without the world being stepped. Shots are counted
// as differences of one static projectile counter, read before and after a step.
class AircraftTest : public ::testing::Test {
protected:
    VehicleWorld w;
    SceneObject* Driver() { return w.world.CreateObject("Driver"); }
    // Fills in only the target flag, position and straight-line distance. The distance belongs to
    // the place given in aFrom, so callers rebuild the record before each Think as the craft
    // moves.
    static HeroTargetData HeroAt(const Vector3& aPosition, const Vector3& aFrom) {
        HeroTargetData t;
        t.target = true;
        t.position = aPosition;
        t.distance = Vector3::Distance(aPosition, aFrom);
        return t;
    }
    // A running total, not a count for one craft, so it means something only as a difference
    // between two readings.
    int32_t shots() const { return ProjectileManager::projectileCounter; }
};

TEST_F(AircraftTest, EachKindTakesItsControllersByName) {
    struct Case {
        const char* entry;
        const char* ai;
        const char* user;
    };
    float x = 0.0f;
    for (const Case& c : {Case{"Helicopter", "HelicopterAIController", "HelicopterUserController"},
                          Case{"Apache", "ApacheAIController", "ApacheUserController"}, Case{"Hind", "HindAIController", "HindUserController"},
                          Case{"F22", "F22AIController", "F22UserController"}}) {
        // Earlier vehicles stay in the world during the loop, so each new one is put 40 further
        // along x: 40, 80, 120, 160.
        Vehicle* v = w.Make(c.entry, {x += 40.0f, 0.5f, 0}, VehicleManager::CONTROLLER::AI);
        ASSERT_NE(v, nullptr) << c.entry;
        EXPECT_EQ(std::string(v->controller->typeName()), c.ai);
        v->EnterVehicle(VehicleManager::CONTROLLER::User, *Driver());
        // The controller is read through the vehicle again, because entering as the user swaps the
        // AI's controller for another object.
        EXPECT_EQ(std::string(v->controller->typeName()), c.user);
    }
}

// Full stick forward: the helicopter closes on its top speed and pitches its hull by 25 degrees;
// left, it falls with its rotors stopped.
TEST_F(AircraftTest, HelicopterFliesTowardItsTopSpeedAndFallsWhenLeft) {
    Helicopter* h = w.Make<Helicopter>("Helicopter", {0, 30, 0});
    ASSERT_NE(h, nullptr);
    h->EnterVehicle(VehicleManager::CONTROLLER::User, *Driver());
    w.Frames(1);
    EXPECT_FALSE(h->rigidBody->useGravity);
    // This pointer is taken after EnterVehicle, which changes controllers, and it is last used
    // just before ExitVehicle changes them again.
    VehicleInputController* c = h->controller.get();
    // 400 frames of 0.02 s make 8 s of flight. The stick is set again before each frame, so the
    // test does not depend on the value lasting through one.
    for (int i = 0; i < 400; ++i) {
        c->verAxis = 1.0f;
        w.Frames(1);
    }
    // Turning the velocity into the hull's own axes makes z the speed along the nose, whatever the
    // heading.
    const Vector3 local = h->transform().InverseTransformDirection(h->rigidBody->velocity());
    EXPECT_GT(local.z, 0.5f * h->maxSpeed);
    EXPECT_LE(local.z, h->maxSpeed);
    // Tilt is asked directly for the angle at full forward speed, so the result does not depend on
    // how fast the flight above got. Only the size of the pitch is checked, not its sign.
    EXPECT_NEAR(std::fabs(h->Tilt({0, 0, h->maxSpeed}, 0).x), h->maxPitchAngle, 1e-3f);
    EXPECT_FLOAT_EQ(h->helicopterData.rotorSpeed, Helicopter::kPlayerRotorSpeed);
    EXPECT_NEAR(h->transform().position().y, 30.0f, 1.0f);  // no gravity while flown

    // Through the player's own "Use": the helicopter falls.
    c->use = true;
    h->ExitVehicle();
    // The falling state is set by hand here: gravity on, no axis held, rotors at zero. The height
    // is read after that, so the drop covers exactly the second that follows.
    h->rigidBody->useGravity = true;
    h->rigidBody->constraints = RigidbodyConstraints::None;
    h->helicopterData.rotorSpeed = 0.0f;
    const float height = h->transform().position().y;
    w.Seconds(1.0);
    EXPECT_LT(h->transform().position().y, height - 1.0f);
}

// TargetSpeed is static and needs no jet. The first argument is the plain speed, returned as it is
// when neither flag is set. The second flag is the boost and the third slows the jet.
TEST_F(AircraftTest, JetThrustTargets) {
    EXPECT_FLOAT_EQ(F22UserController::TargetSpeed(65.0f, false, false), 65.0f);
    EXPECT_FLOAT_EQ(F22UserController::TargetSpeed(65.0f, true, false), 100.0f);
    EXPECT_FLOAT_EQ(F22UserController::TargetSpeed(65.0f, false, true), 30.0f);
    EXPECT_FLOAT_EQ(F22UserController::TargetSpeed(65.0f, true, true), 100.0f);  // boost wins
}

// Set up where it stands: raised by 10, the lift-off point 300 ahead and its patrol height up.
TEST_F(AircraftTest, JetIsPlacedBeforeItsLiftOffPointIsTaken) {
    // At a heading of 90 degrees forward is +x, so the lift-off distance is added to x below. With
    // a raise of 10 and 300 ahead, the point is (350, 10 + baseHeight, 20). Taken before the
    // raise, it would lie 10 too low and miss the 0.01 tolerance.
    F22* jet = w.Make<F22>("F22", {50, 0, 20}, VehicleManager::CONTROLLER::Empty, 90.0f);
    ASSERT_NE(jet, nullptr);
    EXPECT_NEAR(jet->transform().position().y, F22::kRaise, 1e-3f);
    const Vector3 expected = Vector3(50, F22::kRaise, 20) + Vector3(F22::kLiftOffAhead, jet->f22Data.baseHeight, 0);
    EXPECT_LT(Vector3::Distance(jet->f22Data.liftOffTarget, expected), 0.01f);
}

TEST_F(AircraftTest, PlayerJetMissilesTakeTheRailsInTurnAndBombsWaitTwoSeconds) {
    F22* jet = w.Make<F22>("F22", {0, 60, 0});
    ASSERT_NE(jet, nullptr);
    jet->EnterVehicle(VehicleManager::CONTROLLER::User, *Driver());
    auto* user = dynamic_cast<F22UserController*>(jet->controller.get());
    ASSERT_NE(user, nullptr);
    EXPECT_TRUE(jet->rearThrust());
    std::string rails;
    int bombs = 0;
    for (int i = 0; i < 250; ++i) {  // 5 s
        user->primaryFire = true;
        user->secondaryFire = true;
        // Rail and timers are read before the frame, since firing moves on to the next rail and
        // winds the timer up again.
        const int32_t rail = user->currentLauncher;
        const int32_t missileTimer = jet->f22Data.currentRof < 0.0f;
        // True when this frame's step will take the bomb timer below zero, which is when a bomb is
        // due.
        const bool bombReady = user->currentRof2 - VehicleWorld::kStep < 0.0f;
        w.Frames(1);
        if (missileTimer || user->currentLauncher != rail) rails += static_cast<char>('0' + rail);
        // A due bomb counts only if the timer was wound up again during the frame. A reading above
        // 1 can only be a fresh wait, as the old one had nearly run out.
        if (bombReady && user->currentRof2 > 1.0f) ++bombs;
    }
    ASSERT_GE(rails.size(), 5u);
    EXPECT_EQ(rails.substr(0, 5), "12341");
    EXPECT_EQ(bombs, 3);  // at 0, 2 and 4 s
}

// 5 double shots, a pause, 5 more, then a glide of 25 m to the next hover point.
TEST_F(AircraftTest, EnemyHelicopterFiresTwoBurstsThenMoves) {
    Helicopter* h = w.Make<Helicopter>("Helicopter", {0, 0.5f, 0}, VehicleManager::CONTROLLER::AI);
    auto* ai = dynamic_cast<HelicopterAIController*>(h->controller.get());
    ASSERT_NE(ai, nullptr);
    ASSERT_TRUE(h->helicopterData.muzzleFlash1 && h->helicopterData.muzzleFlash2);
    EXPECT_NE(h->helicopterData.muzzleFlash1.get(), h->helicopterData.muzzleFlash2.get());
    const Vector3 hero(0, 0, 40);
    // One counter serves all three loops, with ceilings of 20000, 40000 and 60000. A state that
    // never changes therefore ends in a failed check instead of a hang.
    int guard = 0;
    while (ai->state == HelicopterAIController::State::LIFTOFF && ++guard < 20000) ai->Think(HeroAt(hero, h->transform().position()), 0.02f);
    EXPECT_NEAR(h->transform().position().y, 25.5f, 0.6f);
    const Vector3 hover = h->transform().position();
    // Each entry into COOLDOWN opens a new count. The expected two entries also show that the
    // second burst goes straight to MOVING, as another pause would leave a third entry of 0.
    std::vector<int> bursts{0};
    while (ai->state != HelicopterAIController::State::MOVING && ++guard < 40000) {
        const int32_t before = shots();
        const auto state = ai->state;
        ai->Think(HeroAt(hero, h->transform().position()), 0.02f);
        bursts.back() += shots() - before;
        if (state != HelicopterAIController::State::COOLDOWN && ai->state == HelicopterAIController::State::COOLDOWN) bursts.push_back(0);
    }
    ASSERT_EQ(ai->state, HelicopterAIController::State::MOVING);
    EXPECT_EQ(bursts, (std::vector<int>{10, 10}));  // two shots a frame, five frames a burst
    while (ai->state == HelicopterAIController::State::MOVING && ++guard < 60000) ai->Think(HeroAt(hero, h->transform().position()), 0.02f);
    Vector3 moved = h->transform().position() - hover;
    // The leg is measured over the ground, so a change of height during the glide does not count.
    moved.y = 0.0f;
    EXPECT_NEAR(moved.magnitude(), HelicopterAIController::kLegSpan, 1.0f);
}

// Two gun bursts of five, each followed by a pause, then two pairs of rockets, then a move.
TEST_F(AircraftTest, EnemyApacheGunsRocketsThenMoves) {
    Apache* a = w.Make<Apache>("Apache", {0, 0.5f, 0}, VehicleManager::CONTROLLER::AI);
    auto* ai = dynamic_cast<ApacheAIController*>(a->controller.get());
    ASSERT_NE(ai, nullptr);
    const Vector3 hero(0, 0, 40);
    int guard = 0;
    // One character per event: 'g' for a frame with gunfire, a digit for the rockets fired in a
    // frame, '.' for the start of a pause. The closing "22" has no '.' after it, because the
    // rockets lead straight into the move.
    std::string cycle;
    while (ai->state != HelicopterAIController::State::MOVING && ++guard < 60000) {
        const auto state = ai->state;
        const int32_t before = shots();
        ai->Think(HeroAt(hero, a->transform().position()), 0.02f);
        const int32_t fired = shots() - before;
        // Shots are credited to the state the frame began in, since the last shot of a burst may
        // change the state within the same Think.
        if (state == HelicopterAIController::State::FIRE && fired) cycle += 'g';
        if (state == HelicopterAIController::State::FIRE2 && fired) cycle += std::to_string(fired);
        if (state != HelicopterAIController::State::COOLDOWN && ai->state == HelicopterAIController::State::COOLDOWN) cycle += '.';
    }
    EXPECT_EQ(cycle, "ggggg.ggggg.22");
}

// An enemy jet drops four bombs on a pass and turns back to patrol once further from where the
// run began than the hero was plus 150.
TEST_F(AircraftTest, EnemyJetBombsThenReturnsToPatrol) {
    F22* jet = w.Make<F22>("F22", {0, 0, 0}, VehicleManager::CONTROLLER::AI);
    auto* ai = dynamic_cast<F22AIController*>(jet->controller.get());
    ASSERT_NE(ai, nullptr);
    // The jet is moved first, because the start of the run is copied from its position two lines
    // below. State, start, target and turning distance are then set by hand, which puts it in the
    // middle of an attack without a patrol.
    jet->transform().SetPosition({0, jet->f22Data.baseHeight, -30});
    ai->state = F22AIController::State::FIRE;
    ai->attackPosition = jet->transform().position();
    const Vector3 hero(0, 0, 20);
    ai->targetPosition = hero;
    ai->returnToPatrolDistance = 20.0f + 150.0f;
    int bombs = 0;
    float flown = 0.0f;
    for (int i = 0; i < 2000 && ai->state == F22AIController::State::FIRE; ++i) {
        const int32_t before = shots();
        ai->Think(HeroAt(hero, jet->transform().position()), 0.02f);
        bombs += shots() - before;
        // Measured after Think, so the last value belongs to the frame that switched to PATROL. It
        // must be past 20 + 150 = 170, by less than 2 units.
        flown = Vector3::Distance(jet->transform().position(), ai->attackPosition);
    }
    EXPECT_EQ(bombs, 4);
    EXPECT_EQ(ai->state, F22AIController::State::PATROL);
    EXPECT_GT(flown, 170.0f);
    EXPECT_LT(flown, 172.0f);
}

TEST_F(AircraftTest, InTheJetMissionTheEnemyJetIsATriggerFlyingEightyToOneHundredTwentyUp) {
    struct PlayedMission final : VehicleMission {
        int number = 0;
        void DestroySpawners(SceneObject&, bool) override {}
        int MissionNumber() override { return number; }
    } played;
    // Declared after the mission it installs, so it is destroyed first, while that object still
    // exists.
    ScopedPart<VehicleMission> installed(VehicleLinks::mission, played);
    for (int mission : {25, 7}) {
        // Set before Make, because the collider and height are checked as soon as the jet is made.
        played.number = mission;
        F22* jet = w.Make<F22>("F22", {0, 0, 100.0f * static_cast<float>(mission)}, VehicleManager::CONTROLLER::AI);
        ASSERT_NE(jet, nullptr);
        // A jet without a collider counts as no trigger, so mission 25 needs the collider to exist
        // as well.
        const bool trigger = jet->f22Data.collider && jet->f22Data.collider->isTrigger;
        if (mission == 25) {
            EXPECT_TRUE(trigger);
            EXPECT_GE(jet->f22Data.baseHeight, 80.0f);
            EXPECT_LE(jet->f22Data.baseHeight, 120.0f);
        } else {
            EXPECT_FALSE(trigger);
            EXPECT_FLOAT_EQ(jet->f22Data.baseHeight, 200.0f);
        }
    }
}

}  // namespace
}  // namespace rv::test
