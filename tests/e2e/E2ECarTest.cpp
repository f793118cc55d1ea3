// A headless street: the hero, driven by scripted input, walks up to a parked car, gets in with
// "Use", drives off, drifts through a turn leaving skid marks, and gets out again on a second "Use"
// press; the one press that got him in must not also get him out.
#include "characters/HeroFixture.h"
#include "characters/HeroTargetData.h"
#include "platform/core/BuildPaths.h"
#include "platform/input/InputScript.h"
#include "vehicles/Car.h"
#include "vehicles/CarUserController.h"
#include "vehicles/Skidmarks.h"
#include "vehicles/VehicleManager.h"
#include "vehicles/VehicleWiring.h"

namespace rv::test {
namespace {

TEST(E2ECar, TheHeroGetsInDrivesDriftsAndGetsOut) {
    HeroWorld w;
    Resources withModels({std::string(RAVOZI_SOURCE_DIR) + "/content", std::string(RAVOZI_GENERATED_DIR)});
    w.world.SetResources(&withModels);
    VehicleManager::Initialize(w.world);
    VehicleWiring::Connect();
    Ravozi* hero = w.Hero({0, 0, 0});
    ASSERT_NE(hero, nullptr);
    hero->transform().SetRotation(Quaternion::identity());
    hero->AllowInput(true);
    SpawnData spawn;
    spawn.position = {0, 0.2f, 3.0f};  // its side within the hero's reach
    spawn.rotation = Quaternion::Euler(0, 90, 0);
    Vehicle* made = VehicleManager::AddVehicle("TrafficSedan", VehicleManager::CONTROLLER::Empty, spawn, false);
    auto* car = dynamic_cast<Car*>(made);
    ASSERT_NE(car, nullptr);
    car->SetVehicleActive(true);
    w.physics->SyncTransforms();

    w.input->SetScript(InputScript::Parse(
        "0.5 tap Use\n"
        "1.0 axis Vertical = 1\n"
        "3.5 axis Horizontal = 1\n"
        "3.5 press Jump\n"
        "4.3 release Jump\n"
        "4.3 axis Horizontal = 0\n"
        "4.3 axis Vertical = 0\n"
        "6.5 tap Use\n",
        "car.txt"));
    auto until = [&w](double t) {
        while (w.world.time().realtimeSinceStartup() < t - 1e-9) RunFrames(w.world, 1, 1.0f / 60.0f);
    };
    until(0.45);
    EXPECT_TRUE(hero->vehicleData.canEnterVehicle) << "the car is in reach";
    until(0.7);
    ASSERT_TRUE(hero->vehicleData.isInVehicle) << "got in";
    EXPECT_FALSE(hero->gameObject()->activeSelf());
    EXPECT_TRUE(car->inUse());
    EXPECT_NE(dynamic_cast<CarUserController*>(car->controller.get()), nullptr);

    // Enemies aim at the car he drives, and see how far above or below it they stand.
    const Vector3 lookout = car->transform().position() + Vector3(10, 6, 0);
    HeroTargetData seen = HeroTargetData::From(lookout);
    EXPECT_TRUE(seen.target);
    EXPECT_EQ(seen.gameObject.get(), car->gameObject());
    EXPECT_NEAR(seen.verticalOffset, 6.0f, 1e-3f);

    const Vector3 start = car->transform().position();
    until(3.5);
    EXPECT_TRUE(car->inUse()) << "still driving after the press that got him in";
    EXPECT_GT(Vector3::Distance(car->transform().position(), start), 8.0f) << "drove off";
    until(4.3);
    ASSERT_FALSE(car->pSkidMarkScript.empty());
    EXPECT_GT(car->pSkidMarkScript[0]->numMarks, 3) << "the drift left marks";

    until(6.8);
    EXPECT_FALSE(hero->vehicleData.isInVehicle) << "got out";
    EXPECT_TRUE(hero->gameObject()->activeSelf());
    EXPECT_FALSE(car->inUse());
    EXPECT_TRUE(car->pSkidMarkObject.empty());
    EXPECT_GT(hero->transform().position().y, car->vehicle->transform().position().y + 1.0f) << "put on top of the car";
    VehicleManager::ResetToDefaults();
}

}  // namespace
}  // namespace rv::test
