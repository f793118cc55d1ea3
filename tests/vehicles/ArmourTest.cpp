// Tanks and emplacements: which classes the names pick, the enemy gunners' bursts and rests, the
// player's trigger and barrel rules, the HUD a turret hands back, the aim hit it keeps, and the
// motor loops that stop when the hero gets out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/BattleMode.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/physics/RigidbodyConstraints.h"
#include "platform/render/MeshRenderer.h"
#include "vehicles/MammothTank.h"
#include "vehicles/MammothTankAIController.h"
#include "vehicles/MissileTurret.h"
#include "vehicles/Tank.h"
#include "vehicles/TankAIController.h"
#include "vehicles/TankUserController.h"
#include "vehicles/Turret.h"
#include "vehicles/TurretAIController.h"
#include "vehicles/TurretUserController.h"
#include "vehicles/VehicleFixture.h"
#include "vehicles/VehicleGuns.h"
#include "support/ScopedPart.h"
#include "vehicles/VehicleLinks.h"

namespace rv::test {
namespace {

// Checks ground vehicles and emplacements in a VehicleWorld, mostly by driving their controllers
// from outside. Enemy tests call the AI's Think with a hero built by HeroAhead and watch its state
// and the projectile counter. Player tests enter the vehicle as the user, set its controls and
// step the world. The aiming and trigger rules are also tested as static functions without a
// vehicle. Process-wide settings such as GameData::mobile, BattleMode::active and
// Scripts::audioManager are put back at the end of the tests that change them.
class ArmourTest : public ::testing::Test {
protected:
    VehicleWorld w;

    // The hero as an AI sees him: standing `aDistance` ahead of `aVehicle`, level with it.
    static HeroTargetData HeroAhead(const Vehicle& aVehicle, float aDistance) {
        // Built afresh from the vehicle's present place and heading, so a hero passed in each
        // frame stays dead ahead even while the tank drives. Both distances are simply set to the
        // given number, not measured.
        HeroTargetData t;
        t.target = true;
        t.position = aVehicle.transform().position() + aVehicle.transform().forward() * aDistance;
        t.distance = aDistance;
        t.distanceLeveled = aDistance;
        return t;
    }
    // Shots fired this frame (every round goes through the projectile manager).
    int32_t shots() const { return ProjectileManager::projectileCounter; }
};

TEST_F(ArmourTest, EachKindTakesItsOwnClassAndControllersByName) {
    struct Case {
        const char* entry;
        const char* ai;
        const char* user;
    };
    const Case cases[] = {
        {"Tank", "TankAIController", "TankUserController"},
        {"MammothTank", "MammothTankAIController", "MammothTankUserController"},
        {"Turret", "TurretAIController", "TurretUserController"},
        {"MissileTurret", "MissileTurretAIController", "MissileTurretUserController"},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        // The vehicles stay in the world for the whole loop, so they stand 25 apart: x is 25, 50,
        // 75, 100.
        Vehicle* v = w.Make(c.entry, {x += 25.0f, 0.3f, 0}, VehicleManager::CONTROLLER::AI);
        ASSERT_NE(v, nullptr) << c.entry;
        EXPECT_EQ(std::string(v->typeName()), c.entry);
        EXPECT_EQ(std::string(v->controller->typeName()), c.ai);
        EXPECT_EQ(v->controller->type, "AI");
        SceneObject* driver = w.world.CreateObject("Driver");
        v->EnterVehicle(VehicleManager::CONTROLLER::User, *driver);
        EXPECT_EQ(std::string(v->controller->typeName()), c.user) << c.entry;
        v->ExitVehicle();
        // Getting out leaves a controller of type "Empty" in place, so the vehicle can still be
        // asked for its controller with nobody aboard.
        EXPECT_EQ(v->controller->type, "Empty");
    }
}

TEST_F(ArmourTest, PartsAreFoundAlongTheirPaths) {
    Tank* tank = w.Make<Tank>("Tank", {0, 0.3f, 0});
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->tankData.turret->name(), "TankTurret");
    EXPECT_EQ(tank->tankData.barrel->name(), "TankTurretBarrel");
    ASSERT_TRUE(tank->tankData.muzzleFlash1);
    // The flash has to hang below the barrel to follow its aim; merely being found somewhere in
    // the tank would not be enough.
    EXPECT_TRUE(tank->tankData.muzzleFlash1->transform().IsChildOf(tank->tankData.barrel->transform()));
    EXPECT_EQ(tank->boundsObject.get(), tank->tankData.turret.get());  // the hero gets out on top of the turret
    EXPECT_EQ(tank->layerMask, Tank::kTankGroundMask);
    EXPECT_EQ(tank->wheelList.size(), 4u);
    EXPECT_TRUE(tank->trackLeft && tank->trackRight);
    // Two lookups that ended at the same object would pass the line above, so the tracks are
    // compared as well.
    EXPECT_NE(tank->trackLeft.get(), tank->trackRight.get());
    // A new tank starts with a full wait on its gun timer, not ready to fire.
    EXPECT_FLOAT_EQ(tank->tankData.currentRof, tank->tankData.rof);
    // The reverse limit is stored as a negative speed of half the size: a top speed of 10 would
    // give -5.
    EXPECT_FLOAT_EQ(tank->tankCarData.maxSpeedInverse, -0.5f * tank->tankCarData.maxSpeed);

    MammothTank* mammoth = w.Make<MammothTank>("MammothTank", {40, 0.3f, 0});
    ASSERT_NE(mammoth, nullptr);
    const MammothTankData& m = mammoth->mammothTankData;
    for (const Ref<SceneObject>& part : {m.turret, m.barrel, m.launcher, m.muzzleFlash1, m.muzzleFlash2, m.muzzleFlash3, m.muzzleFlash4})
        EXPECT_TRUE(part);
    EXPECT_EQ(mammoth->wheelList.size(), 6u);
    EXPECT_FLOAT_EQ(mammoth->trackSpeedMultiplier, 0.01f);

    for (const char* entry : {"Turret", "MissileTurret"}) {
        // Both names are read through Turret, so a missile emplacement must fill the same
        // turretData as a gun.
        Turret* t = w.Make<Turret>(entry, {-40, 0.3f, 0});
        ASSERT_NE(t, nullptr) << entry;
        EXPECT_TRUE(t->turretData.turret && t->turretData.barrel && t->turretData.muzzleFlash1 && t->turretData.muzzleFlash2) << entry;
        // The body can neither slide nor turn, so aiming has to come from moving the turret and
        // barrel parts.
        EXPECT_EQ(t->rigidBody->constraints, RigidbodyConstraints::FreezeAll);
    }
}

// Five shells a rate of fire apart, then a drive forward for 5 s; after the next burst a drive
// backward for 10 s.
TEST_F(ArmourTest, EnemyTankFiresBurstsOfFiveThenDrivesForwardAndBack) {
    Tank* tank = w.Make<Tank>("Tank", {0, 0.3f, 0}, VehicleManager::CONTROLLER::AI);
    ASSERT_NE(tank, nullptr);
    w.Seconds(1.0);  // settle on its springs
    auto* ai = dynamic_cast<TankAIController*>(tank->controller.get());
    ASSERT_NE(ai, nullptr);
    const float rof = tank->tankData.rof;
    std::vector<float> shotTimes;
    float t = 0.0f;
    // Each pass lets the gunner think and then steps the world, so the tank really drives and the
    // positions measured later are physical ones. Called with one step, it makes a single pass.
    // The clock t runs on across calls, which keeps all shot times on one scale.
    auto run = [&](float seconds) {
        for (float end = t + seconds; t < end; t += VehicleWorld::kStep) {
            const int32_t before = shots();
            ai->Think(HeroAhead(*tank, 30.0f), VehicleWorld::kStep);
            if (shots() > before) shotTimes.push_back(t);
            w.Frames(1);
        }
    };
    while (ai->state != TankAIController::State::COOLDOWN && t < 60.0f) run(VehicleWorld::kStep);
    ASSERT_EQ(shotTimes.size(), 5u);
    // Shots can only fall on whole frames, so a gap may differ from the rate of fire by a little;
    // three steps are allowed.
    for (size_t i = 1; i < shotTimes.size(); ++i) EXPECT_NEAR(shotTimes[i] - shotTimes[i - 1], rof, 3 * VehicleWorld::kStep);

    // Heading and place are noted as the burst ends, which is where the drive begins.
    const Vector3 forward = tank->transform().forward();
    const Vector3 start = tank->transform().position();
    float driven = 0.0f;
    while (ai->state == TankAIController::State::COOLDOWN && driven < 20.0f) run(VehicleWorld::kStep), driven += VehicleWorld::kStep;
    EXPECT_NEAR(driven, 5.0f, 0.1f);
    // The dot product gives the signed distance along the starting heading, so sideways drift adds
    // nothing and a drive backward would come out negative.
    EXPECT_GT(Vector3::Dot(tank->transform().position() - start, forward), 5.0f);

    while (ai->state != TankAIController::State::COOLDOWN && t < 120.0f) run(VehicleWorld::kStep);
    // The list is never cleared, so 10 is the total of both bursts.
    EXPECT_EQ(shotTimes.size(), 10u);
    const Vector3 back = tank->transform().position();
    // The heading is read again because the tank may have turned since the first drive. Against
    // it, driving backward gives a negative distance.
    const Vector3 nowForward = tank->transform().forward();
    driven = 0.0f;
    while (ai->state == TankAIController::State::COOLDOWN && driven < 20.0f) run(VehicleWorld::kStep), driven += VehicleWorld::kStep;
    EXPECT_NEAR(driven, 10.0f, 0.1f);
    EXPECT_LT(Vector3::Dot(tank->transform().position() - back, nowForward), -5.0f);
}

TEST_F(ArmourTest, EnemyTankWithTheHeroTooCloseNeverFires) {
    Tank* tank = w.Make<Tank>("Tank", {0, 0.3f, 0}, VehicleManager::CONTROLLER::AI);
    auto* ai = dynamic_cast<TankAIController*>(tank->controller.get());
    ASSERT_NE(ai, nullptr);
    const int32_t before = shots();
    std::vector<TankAIController::State> states;
    // At 7 units the gunner takes aim and gives up again by turns, changing state on each Think
    // for all 500 without firing.
    for (int i = 0; i < 500; ++i) {
        ai->Think(HeroAhead(*tank, 7.0f), VehicleWorld::kStep);
        states.push_back(ai->state);
    }
    EXPECT_EQ(shots(), before);
    for (size_t i = 1; i < states.size(); ++i) EXPECT_NE(states[i], states[i - 1]);  // IDLE, AIM, IDLE, ...
    // No hero at all: nothing happens and no timer runs.
    const float rof = tank->tankData.currentRof;
    // A default record stands for having no target. The gun timer was read just before, so any
    // countdown in this one call would show.
    ai->Think(HeroTargetData(), VehicleWorld::kStep);
    EXPECT_FLOAT_EQ(tank->tankData.currentRof, rof);
}

// The first burst: 5 cannon shots starting with the second barrel, then 6 shells starting with
// the third flash; the next burst 6 cannon shots and 6 shells.
TEST_F(ArmourTest, MammothTankAlternatesCannonsThenLaunchers) {
    MammothTank* tank = w.Make<MammothTank>("MammothTank", {0, 0.3f, 0}, VehicleManager::CONTROLLER::AI);
    ASSERT_NE(tank, nullptr);
    auto* ai = dynamic_cast<MammothTankAIController*>(tank->controller.get());
    ASSERT_NE(ai, nullptr);
    std::string fired;
    // Runs the AI until it rests and writes one digit per shot: 1 and 2 for the cannons, 3 and 4
    // for the launchers. It returns at once with an empty string if the AI is already resting.
    auto burst = [&] {
        fired.clear();
        for (int i = 0; i < 20000 && ai->state != MammothTankAIController::State::COOLDOWN; ++i) {
            // The state is taken before Think, so a shot that ends the cannon phase still counts
            // as a cannon shot.
            const auto state = ai->state;
            const int32_t before = shots();
            ai->Think(HeroAhead(*tank, 40.0f), VehicleWorld::kStep);
            if (shots() == before) continue;
            // Side -1 gives the odd digit, 1 or 3, and the other side the even one. The side is
            // read after Think, when it names the barrel that has just fired.
            if (state == MammothTankAIController::State::FIRE1) fired += ai->currentWeaponSide == -1 ? '1' : '2';
            else fired += ai->currentWeaponSide == -1 ? '3' : '4';
        }
    };
    burst();
    // The sides alternate without a break from cannons to launchers and on into the next burst.
    // This one has 5 + 6 shots and ends on 4, the even side, so the next one starts on 1, the odd
    // side.
    EXPECT_EQ(fired, "21212343434");
    // The rest has to be sat out here, or the second burst would find the AI still in COOLDOWN and
    // record nothing.
    for (int i = 0; i < 20000 && ai->state == MammothTankAIController::State::COOLDOWN; ++i) ai->Think(HeroAhead(*tank, 40.0f), VehicleWorld::kStep);
    burst();
    EXPECT_EQ(fired, "121212343434");
}

// A gun emplacement fires 6 rounds from its guns by turns and rests 1 s; a missile emplacement
// fires 8 and rests 2 s.
TEST_F(ArmourTest, EmplacementBurstsAndRests) {
    struct Case {
        const char* entry;
        size_t shots;
        float rest;
    };
    for (const Case& c : {Case{"Turret", 6, 1.0f}, Case{"MissileTurret", 8, 2.0f}}) {
        Turret* turret = w.Make<Turret>(c.entry, {0, 0.3f, 30}, VehicleManager::CONTROLLER::AI);
        ASSERT_NE(turret, nullptr);
        auto* ai = dynamic_cast<TurretAIController*>(turret->controller.get());
        ASSERT_NE(ai, nullptr);
        std::string barrels;
        for (int i = 0; i < 20000 && ai->state != TurretAIController::State::COOLDOWN; ++i) {
            const int32_t before = shots();
            ai->Think(HeroAhead(*turret, 20.0f), VehicleWorld::kStep);
            // The barrel is read after Think and noted only when a round left, so the string holds
            // the firing order, starting with barrel 1.
            if (shots() > before) barrels += ai->currentBarrel == 1 ? '1' : '2';
        }
        EXPECT_EQ(barrels.size(), c.shots) << c.entry;
        EXPECT_EQ(barrels.substr(0, 4), "1212") << c.entry;
        float rested = 0.0f;
        while (ai->state == TurretAIController::State::COOLDOWN && rested < 10.0f) {
            ai->Think(HeroAhead(*turret, 20.0f), VehicleWorld::kStep);
            rested += VehicleWorld::kStep;
        }
        // Time is added in whole steps, so the rest may come out up to a step and a half off.
        EXPECT_NEAR(rested, c.rest, 1.5f * VehicleWorld::kStep) << c.entry;
        // Both cases use the same spot, so the first emplacement is killed and a frame run before
        // the next is made there.
        turret->Kill();
        w.Frames(1);
    }
}

TEST_F(ArmourTest, EnemyGunnerTurnsTheTurretOntoTheHero) {
    Tank* tank = w.Make<Tank>("Tank", {0, 0.3f, 0}, VehicleManager::CONTROLLER::AI);
    auto* ai = dynamic_cast<TankAIController*>(tank->controller.get());
    ASSERT_NE(ai, nullptr);
    HeroTargetData hero = HeroAhead(*tank, 30.0f);
    // Starting dead ahead, the turret has to swing about 90 degrees. The distance fields keep
    // their 30 from HeroAhead; only the position changes.
    hero.position = tank->transform().position() + tank->transform().right() * 30.0f + Vector3(0, 6.0f, 0);  // on the right, up high
    Transform& turret = tank->tankData.turret->transform();
    Transform& barrel = tank->tankData.barrel->transform();
    for (int i = 0; i < 400; ++i) ai->Think(hero, VehicleWorld::kStep);
    Vector3 facing = turret.forward();
    // Height is dropped from both directions, so this angle compares only the turn of the turret.
    // The barrel's rise is checked separately below.
    facing.y = 0.0f;
    Vector3 to = hero.position - turret.position();
    to.y = 0.0f;
    EXPECT_LT(Vector3::Angle(facing, to), tank->tankData.aimToFireAngle);
    // The y of a forward vector is the sine of its elevation. A hero 6 up at 30 away needs roughly
    // 0.2, so 0.1 shows a real rise, while the limit of 0.72 is about 46 degrees.
    EXPECT_GT(barrel.forward().y, 0.1f);   // the gun rose toward him
    EXPECT_LE(barrel.forward().y, 0.72f);  // but no steeper than an enemy gun goes
}

TEST_F(ArmourTest, PlayerTriggerFiresAtOnceThenAtTheRateOfFire) {
    // Held for 1 s at rof 0.3, released, then pressed again: shots at once, each 0.3 s, at once.
    float current = 0.0f;
    std::vector<int> frames;
    for (int frame = 0; frame < 80; ++frame) {
        // The trigger is down for frames 0 to 49, up for 50 to 59 and down again from 60. That gap
        // is only 0.2 s, shorter than the 0.3 s between shots, yet the new press must fire at
        // once.
        const bool held = frame < 50 || frame >= 60;
        // The same timer variable is passed in on each frame, since it carries the remaining wait
        // from one call to the next.
        if (VehicleGuns::TriggerTimer(held, current, 0.3f, 0.02f)) frames.push_back(frame);
    }
    ASSERT_GE(frames.size(), 3u);
    EXPECT_EQ(frames[0], 0);
    EXPECT_EQ(frames[1], 16);  // 0.3 s later (the timer goes below zero on the 16th frame)
    EXPECT_NE(std::find(frames.begin(), frames.end(), 60), frames.end());  // the new press fires at once
}

TEST_F(ArmourTest, PlayerBarrelRisesAtMostTwentyDegreesAndIgnoresTheOwnFootprint) {
    struct Pitch {
        float in, out;
    };
    // Pitch runs from 0 to 360, with angles just under 360 pointing up. So 300 is 60 degrees up
    // and is cut to 340, which is 20 up, while 345 is only 15 up and stays. The pair 199 and 201
    // shows the split: below 200 the angle is left alone as pointing down, above it is held to the
    // upward limit.
    for (const Pitch& p : {Pitch{300.0f, 340.0f}, Pitch{345.0f, 345.0f}, Pitch{10.0f, 10.0f}, Pitch{199.0f, 199.0f}, Pitch{201.0f, 340.0f}})
        EXPECT_FLOAT_EQ(VehicleGuns::LimitBarrelPitch({p.in, 30.0f, 0.0f}).x, p.out) << p.in;
    const Vector3 tank(10, 0, 10), half(1.7f, 1, 3.2f), far(0, 0, 1000);
    // The hit lies 1 across and 2 along from the tank's centre, inside the half size of 1.7 by
    // 3.2, so the far point is used instead. The next hit is 10 along, outside it, and is kept.
    // With the first argument false there is no hit, and the far point is used again.
    EXPECT_EQ(TankUserController::AimPoint(true, {11, 0, 12}, tank, half, far), far);  // the tank's own deck
    EXPECT_EQ(TankUserController::AimPoint(true, {11, 0, 20}, tank, half, far), Vector3(11, 0, 20));
    EXPECT_EQ(TankUserController::AimPoint(false, {11, 0, 20}, tank, half, far), far);
}

TEST_F(ArmourTest, PlayerTankDrivesAndTurnsOnTheSpot) {
    Tank* tank = w.Make<Tank>("Tank", {0, 0.3f, 0});
    ASSERT_NE(tank, nullptr);
    SceneObject* driver = w.world.CreateObject("Driver");
    tank->EnterVehicle(VehicleManager::CONTROLLER::User, *driver);
    w.Seconds(1.0);
    VehicleInputController* c = tank->controller.get();
    // The yaw is read after a second of settling, so landing on the springs does not count as
    // turning.
    const float yaw = tank->transform().eulerAngles().y;
    for (int i = 0; i < 100; ++i) {
        c->horAxis = 1.0f;
        w.Frames(1);
    }
    float turned = tank->transform().eulerAngles().y - yaw;
    // Yaw wraps at 360: going from 350 to 20 gives -330, and adding 360 makes it 30. A turn the
    // wrong way would come out large, -50 as 310, and fail the limit of 180.
    if (turned < 0) turned += 360.0f;
    EXPECT_GT(turned, 30.0f);  // one way all along: creeping back by a hair does not flip the turn
    EXPECT_LT(turned, 180.0f);
    // The point compared against takes the tank's own height, so only movement over the ground
    // counts.
    EXPECT_LT(Vector3::Distance(tank->transform().position(), Vector3(0, tank->transform().position().y, 0)), 1.5f);  // on the spot
    // The turn is released before the start point is taken, so the tank drives straight and its
    // final heading suits the distance check.
    c->horAxis = 0.0f;
    const Vector3 start = tank->transform().position();
    for (int i = 0; i < 150; ++i) {
        c->verAxis = 1.0f;
        w.Frames(1);
    }
    EXPECT_GT(Vector3::Dot(tank->transform().position() - start, tank->transform().forward()), 5.0f);
    EXPECT_TRUE(tank->hovering);
    EXPECT_GT(tank->tankCarData.currentSpeed, 2.0f);
    EXPECT_LE(tank->tankCarData.currentSpeed, tank->tankCarData.maxSpeed + 0.5f);
    EXPECT_NE(tank->trackLeft->material().textureOffset.y, 0.0f);  // the tracks roll
}

TEST_F(ArmourTest, MammothTankTakesDamageOnlyOnceAllowed) {
    MammothTank* tank = w.Make<MammothTank>("MammothTank", {0, 0.3f, 0});
    ASSERT_NE(tank, nullptr);
    ProjectileData shot;
    shot.damage = 50.0f;
    HitData hit;
    const float full = tank->vehicleData.health;
    // The same shot is used twice. The first must leave the health untouched, as a new Mammoth
    // does not yet have canBeHurt set; the second must take off exactly 50.
    tank->Damage(shot, hit);
    EXPECT_FLOAT_EQ(tank->vehicleData.health, full);
    tank->vehicleData.canBeHurt = true;
    tank->Damage(shot, hit);
    EXPECT_FLOAT_EQ(tank->vehicleData.health, full - 50.0f);
}

// On a touch build the turret's controls go to the HUD that was on screen when the hero got on,
// and that same HUD gets its own controls back when he gets off.
TEST_F(ArmourTest, TurretHandsBackTheHudItSwitched) {
    GameData::mobile = true;
    // Notes which of the two HUDs was called and with which set, in order, so a call to the wrong
    // HUD shows up as plainly as a wrong set.
    struct RecordingHud final : VehicleHud {
        std::vector<std::string> calls;
        void UpdateJoystickSet(JoystickSet s) override { calls.push_back("story " + std::to_string(static_cast<int>(s))); }
        void UpdateBattleJoystickSet(JoystickSet s) override { calls.push_back("battle " + std::to_string(static_cast<int>(s))); }
    } hud;
    std::vector<std::string>& calls = hud.calls;
    ScopedPart<VehicleHud> installed(VehicleLinks::hud, hud);
    bool battle = true;
    // The lambda refers to the local flag, so changing the flag changes the answer at once. It
    // must not outlive this test, which is why it is cleared at the end.
    BattleMode::active = [&] { return battle; };
    for (const char* entry : {"Turret", "MissileTurret"}) {
        calls.clear();
        Vehicle* v = w.Make(entry, {0, 0.3f, 0});
        SceneObject* driver = w.world.CreateObject("Driver");
        v->EnterVehicle(VehicleManager::CONTROLLER::User, *driver);
        battle = false;  // whatever happens meanwhile, the battle HUD had the turret controls
        v->ExitVehicle();
        // The exit comes while the mode already says story, yet the second call must still go to
        // the battle HUD. Asking the mode again on exit would give "story 0" and leave the battle
        // HUD with the turret's controls.
        EXPECT_EQ(calls, (std::vector<std::string>{"battle 3", "battle 0"})) << entry;
        // Back to battle before the next emplacement is entered, so both start from the same mode.
        battle = true;
        v->Kill();
        w.Frames(1);
    }
    GameData::mobile = false;
    BattleMode::active = nullptr;
}

// The aim hit is the last frame's: a target that is gone leaves a fresh record, not the old hit.
TEST_F(ArmourTest, TurretForgetsAnAimHitThatIsGone) {
    Turret* turret = w.Make<Turret>("Turret", {0, 0.3f, 0});
    ASSERT_NE(turret, nullptr);
    SceneObject* driver = w.world.CreateObject("Driver");
    turret->EnterVehicle(VehicleManager::CONTROLLER::User, *driver);
    auto* user = dynamic_cast<TurretUserController*>(turret->controller.get());
    ASSERT_NE(user, nullptr);
    SceneObject* wall = w.Box("Wall", {0, 2, 30}, {10, 4, 1}, GameLayers::Destructibles);
    auto look = [&] {
        // The camera is placed again before each frame, so both looks start from the same pose.
        // From (0, 2, -3) with no rotation it faces +z, straight at the middle of the wall at z
        // 30.
        CameraManager::activeCamera->transform().SetPositionAndRotation({0, 2, -3}, Quaternion::identity());
        w.Frames(1);
    };
    look();
    EXPECT_TRUE(user->hitData.result);
    EXPECT_EQ(user->hitData.gameObject.get(), wall);
    w.world.DestroyImmediate(wall);
    // Brings the physics scene up to date with the removal, so the next aim ray does not meet the
    // old wall.
    w.physics->SyncTransforms();
    look();
    // Both fields are checked, as a record that cleared only one of them would still carry part of
    // the old hit.
    EXPECT_FALSE(user->hitData.result);
    EXPECT_FALSE(user->hitData.gameObject);
}

TEST_F(ArmourTest, TankLoopsFallSilentWhenTheHeroGetsOut) {
    // The null backend lets sources start and stop without a sound device. It and the manager are
    // set up before the tank is made, whose sounds are checked straight after.
    w.world.AddSystem<AudioSystem>(w.world, std::make_unique<NullAudioBackend>(32));
    SceneObject* audioObject = w.world.CreateObject("GameAudio");
    auto* audio = audioObject->AddComponent<AudioManager>();
    Scripts::audioManager = audio;
    Tank* tank = w.Make<Tank>("Tank", {0, 0.3f, 0});
    ASSERT_NE(tank, nullptr);
    ASSERT_TRUE(tank->tankData.drivingSound && tank->tankData.aimingSound);
    EXPECT_FALSE(tank->tankData.drivingSound->isPlaying());
    SceneObject* driver = w.world.CreateObject("Driver");
    tank->EnterVehicle(VehicleManager::CONTROLLER::User, *driver);
    // The loops are switched on by hand, so the test needs no driving or aiming and looks only at
    // what ExitVehicle does to them.
    VehicleGuns::SwitchLoop(tank->tankData.drivingSound.get(), true);  // driving and turning the turret
    VehicleGuns::SwitchLoop(tank->tankData.aimingSound.get(), true);
    tank->ExitVehicle();
    EXPECT_FALSE(tank->tankData.drivingSound->isPlaying());
    EXPECT_FALSE(tank->tankData.aimingSound->isPlaying());
    // The pointer is static while the manager belongs to this test's world, so it is dropped
    // before that world goes away.
    Scripts::audioManager.reset();
}

}  // namespace
}  // namespace rv::test
