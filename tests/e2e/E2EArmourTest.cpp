// A headless yard: the hero, driven by scripted input, gets into a tank with "Use", drives it and
// turns its turret, fires a shell, and gets out again; then he takes a helicopter up, fires its
// guns, and gets out in the air, and the helicopter falls.
#include <cmath>

#include "characters/HeroFixture.h"
#include "combat/ProjectileManager.h"
#include "platform/core/BuildPaths.h"
#include "platform/input/InputScript.h"
#include "platform/math/Mathf.h"
#include "vehicles/Helicopter.h"
#include "vehicles/HelicopterUserController.h"
#include "vehicles/Tank.h"
#include "vehicles/TankUserController.h"
#include "vehicles/VehicleManager.h"
#include "vehicles/VehicleWiring.h"

namespace rv::test {
namespace {

// Puts an undriven, active vehicle into the world. The result is null when the entry is not a T,
// so callers check it before use. The physics sync makes the new position count at once, before
// the next frame is run.
template <typename T>
T* Place(World& aWorld, const char* anEntry, const Vector3& aPosition) {
    SpawnData spawn;
    spawn.position = aPosition;
    spawn.rotation = Quaternion::identity();
    auto* v = dynamic_cast<T*>(VehicleManager::AddVehicle(anEntry, VehicleManager::CONTROLLER::Empty, spawn, false));
    if (v) v->SetVehicleActive(true);
    if (auto* physics = aWorld.GetSystem<PhysicsWorld>()) physics->SyncTransforms();
    return v;
}

TEST(E2EArmour, TheHeroDrivesATankFiresAndGetsOutThenFliesAHelicopter) {
    HeroWorld w;
    Resources withModels({std::string(RAVOZI_SOURCE_DIR) + "/content", std::string(RAVOZI_GENERATED_DIR)});
    w.world.SetResources(&withModels);
    // Both managers are reached through static calls, so they must be bound to this world before a
    // vehicle is placed or a shell is fired.
    VehicleManager::Initialize(w.world);
    ProjectileManager::Initialize(w.world);
    VehicleWiring::Connect();
    Ravozi* hero = w.Hero({0, 0, 0});
    ASSERT_NE(hero, nullptr);
    hero->transform().SetRotation(Quaternion::identity());
    hero->AllowInput(true);
    // The tank stands 2.5 units to the hero's side, near enough for "Use" to reach without
    // walking.
    Tank* tank = Place<Tank>(w.world, "Tank", {2.5f, 0.3f, 0});
    ASSERT_NE(tank, nullptr);

    // The drive lasts from 1.0 to 3.5 and the turret turns from 1.0 to 2.5, so the shot at 2.6
    // comes after the turn. The checks below fall between these times.
    w.input->SetScript(InputScript::Parse(
        "0.5 tap Use\n"
        "1.0 axis Vertical = 1\n"
        "1.0 axis Mouse X = 1\n"
        "2.5 axis Mouse X = 0\n"
        "2.6 press Fire1\n"
        "2.7 release Fire1\n"
        "3.5 axis Vertical = 0\n"
        "4.5 tap Use\n",
        "tank.txt"));
    // Takes an absolute time on the world's clock, not a duration, and returns at once if it has
    // passed. The small tolerance keeps a sum of 1/60 steps that lands just short of t from
    // costing an extra frame.
    auto until = [&w](double t) {
        while (w.world.time().realtimeSinceStartup() < t - 1e-9) RunFrames(w.world, 1, 1.0f / 60.0f);
    };
    until(0.7);
    ASSERT_TRUE(hero->vehicleData.isInVehicle) << "got in";
    EXPECT_TRUE(tank->inUse());
    EXPECT_NE(dynamic_cast<TankUserController*>(tank->controller.get()), nullptr);
    // Position and turret angle are read at 0.7, before the axes move at 1.0, so later differences
    // come from the script's input.
    const Vector3 start = tank->transform().position();
    const float turretYaw = tank->tankData.turret->transform().eulerAngles().y;
    until(2.5);
    EXPECT_TRUE(tank->inUse()) << "the press that got him in did not get him out";
    // DeltaAngle takes the short way round: from 350 to 10 degrees is 20, not 340.
    float turned = std::fabs(Mathf::DeltaAngle(turretYaw, tank->tankData.turret->transform().eulerAngles().y));
    EXPECT_GT(turned, 5.0f) << "the turret turned with the mouse";
    // The counter is shared and keeps running, so shots are counted as a difference from this
    // reading, taken just before the press at 2.6.
    const int32_t shots = ProjectileManager::projectileCounter;
    until(2.8);
    EXPECT_EQ(ProjectileManager::projectileCounter, shots + 1) << "one shell on the press";
    until(3.5);
    EXPECT_GT(Vector3::Distance(tank->transform().position(), start), 2.0f) << "drove off";
    until(4.8);
    EXPECT_FALSE(hero->vehicleData.isInVehicle) << "got out";
    EXPECT_FALSE(tank->inUse());

    // The helicopter, on open ground away from the tank; he walks over to it.
    hero->transform().SetPositionAndRotation({-20, 0, 0}, Quaternion::identity());
    w.physics->SyncTransforms();
    // Again 2.5 units to his side: -17.5 against -20.
    Helicopter* heli = Place<Helicopter>(w.world, "Helicopter", {-17.5f, 0.3f, 0});
    ASSERT_NE(heli, nullptr);
    // Script times count from the start of the run.
    w.input->SetScript(InputScript::Parse(
        "5.3 tap Use\n"
        "5.8 press Jump\n"
        "7.8 release Jump\n"
        "7.8 press Fire1\n"
        "8.3 release Fire1\n"
        "8.6 tap Use\n",
        "helicopter.txt"));
    // The clock stands near 4.8 here, so the tap at 5.3 is still ahead. Checks are offsets from
    // 5.0: t0 + 0.6 is 5.6, after that tap, and t0 + 3.4 is 8.4, just after the trigger is
    // released at 8.3.
    const double t0 = 5.0;
    until(t0 + 0.6);
    ASSERT_TRUE(heli->inUse()) << "got into the helicopter";
    EXPECT_NE(dynamic_cast<HelicopterUserController*>(heli->controller.get()), nullptr);
    const float ground = heli->transform().position().y;
    const int32_t before = ProjectileManager::projectileCounter;
    until(t0 + 3.4);
    EXPECT_GT(heli->transform().position().y, ground + 5.0f) << "climbed";
    // The trigger is held for half a second, so more than one shot is allowed, unlike the tank's
    // single shell.
    EXPECT_GE(ProjectileManager::projectileCounter, before + 1) << "the guns fired";
    until(t0 + 3.8);
    EXPECT_FALSE(heli->inUse()) << "got out";
    // Read at 8.8, just after he gets out at 8.6. The fall is measured from this height rather
    // than from the ground.
    const float left = heli->transform().position().y;
    until(t0 + 12.0);  // it carries its climb on for a moment, then drops
    EXPECT_LT(heli->transform().position().y, left - 5.0f) << "it falls when left";
    EXPECT_FLOAT_EQ(heli->helicopterData.rotorSpeed, 0.0f);
    // The manager's static state would otherwise outlive this test's world and reach the next
    // test.
    VehicleManager::ResetToDefaults();
}

}  // namespace
}  // namespace rv::test
