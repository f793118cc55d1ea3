// A headless yard, once for each kind the hero can take over: driven by scripted input he walks
// up to it, gets in with "Use", makes it move (drives, turns the emplacement, climbs, flies), fires
// what it carries, and gets out with a second "Use"; then he stands on foot again with the camera
// he had before he got in.
#include <cmath>
#include <string>

#include "camera/CameraData.h"
#include "camera/CameraManager.h"
#include "characters/HeroFixture.h"
#include "combat/ProjectileManager.h"
#include "platform/core/BuildPaths.h"
#include "platform/input/InputScript.h"
#include "platform/math/Mathf.h"
#include "vehicles/Vehicle.h"
#include "vehicles/VehicleManager.h"
#include "vehicles/VehicleWiring.h"

namespace rv::test {
namespace {

enum class Motion { Drives, Turns, Climbs };

struct KindCase {
    const char* entry;
    const char* userController;
    float reach;          // how far beside the hero it stands (its side within his reach)
    float deck;           // the height he stands at: the jet is set up 10 m above where it is put
    Motion motion;
    const char* script;   // from the first "Use" at 0.5 s to the second at 4.5 s
    int shots;            // rounds the presses let go
};

constexpr const char* kHeroCamera = "Ravozi";

void RunKind(const KindCase& c) {
    SCOPED_TRACE(c.entry);
    HeroWorld w;
    Resources withModels({std::string(RAVOZI_SOURCE_DIR) + "/content", std::string(RAVOZI_GENERATED_DIR)});
    w.world.SetResources(&withModels);
    CameraManager::Initialize(w.world);
    CameraManager::AddCamera();
    VehicleManager::Initialize(w.world);
    ProjectileManager::Initialize(w.world);
    VehicleWiring::Connect();
    if (c.deck > 0.0f) w.Wall("Deck", {0, c.deck - 0.5f, 0}, {3, 1, 3});
    Ravozi* hero = w.Hero({0, c.deck, 0});
    ASSERT_NE(hero, nullptr);
    hero->transform().SetRotation(Quaternion::identity());
    hero->AllowInput(true);
    CameraManager::UpdateSettings(kHeroCamera, hero->gameObject());

    SpawnData spawn;
    spawn.position = {c.reach, 0.3f, 0};
    spawn.rotation = Quaternion::identity();
    Vehicle* v = VehicleManager::AddVehicle(c.entry, VehicleManager::CONTROLLER::Empty, spawn, false);
    ASSERT_NE(v, nullptr);
    v->SetVehicleActive(true);
    w.physics->SyncTransforms();

    w.input->SetScript(InputScript::Parse(std::string("0.5 tap Use\n") + c.script + "4.5 tap Use\n", std::string(c.entry) + ".txt"));
    auto until = [&w](double t) {
        while (w.world.time().realtimeSinceStartup() < t - 1e-9) RunFrames(w.world, 1, 1.0f / 60.0f);
    };
    until(0.45);
    ASSERT_TRUE(hero->vehicleData.canEnterVehicle) << "within reach";
    until(0.7);
    ASSERT_TRUE(hero->vehicleData.isInVehicle) << "got in";
    EXPECT_FALSE(hero->gameObject()->activeSelf());
    EXPECT_TRUE(v->inUse());
    ASSERT_NE(v->controller.get(), nullptr);
    EXPECT_STREQ(v->controller->typeName(), c.userController);
    ASSERT_NE(CameraManager::activeCameraData(), nullptr);
    EXPECT_EQ(CameraManager::activeCameraData()->settings, v->vehicleData.cameraSetting) << "the vehicle's view";

    const Vector3 start = v->transform().position();
    const float yaw = v->transform().eulerAngles().y;
    const int32_t before = ProjectileManager::projectileCounter;
    until(4.4);
    EXPECT_TRUE(v->inUse()) << "the press that got him in did not get him out";
    switch (c.motion) {
        case Motion::Drives: EXPECT_GT(Vector3::Distance(v->transform().position(), start), 2.0f) << "moved off"; break;
        case Motion::Turns: EXPECT_GT(std::fabs(Mathf::DeltaAngle(yaw, v->transform().eulerAngles().y)), 5.0f) << "turned"; break;
        case Motion::Climbs: EXPECT_GT(v->transform().position().y, start.y + 3.0f) << "climbed"; break;
    }
    EXPECT_EQ(ProjectileManager::projectileCounter - before, c.shots) << "rounds fired";

    until(4.8);
    EXPECT_FALSE(hero->vehicleData.isInVehicle) << "got out";
    EXPECT_TRUE(hero->gameObject()->activeSelf());
    EXPECT_FALSE(v->inUse());
    EXPECT_STREQ(v->controller->typeName(), "EmptyVehicleController");
    EXPECT_EQ(CameraManager::activeCameraData()->settings, kHeroCamera) << "his own view back";
    VehicleManager::ResetToDefaults();
}

// The tank and the helicopter have their own run in E2EArmour; the sedan's drive and drift in E2ECar.
TEST(E2EVehicleKinds, TheHeroTakesOverEachKindMovesItFiresAndGetsOut) {
    const KindCase cases[] = {
        // The shop's sports car: no gun, so no rounds.
        {"TrafficSportsCar", "CarUserController", 2.5f, 0.0f, Motion::Drives, "1.0 axis Vertical = 1\n3.5 axis Vertical = 0\n", 0},
        // One cannon round, then one grenade shell.
        {"MammothTank", "MammothTankUserController", 3.5f, 0.0f, Motion::Drives,
         "1.0 axis Vertical = 1\n2.6 press Fire1\n2.7 release Fire1\n3.0 press Fire2\n3.1 release Fire2\n3.5 axis Vertical = 0\n", 2},
        {"Turret", "TurretUserController", 2.0f, 0.0f, Motion::Turns, "1.0 axis Mouse X = 1\n2.5 axis Mouse X = 0\n2.6 press Fire1\n2.7 release Fire1\n", 1},
        {"MissileTurret", "MissileTurretUserController", 2.0f, 0.0f, Motion::Turns,
         "1.0 axis Mouse X = 1\n2.5 axis Mouse X = 0\n2.6 press Fire1\n2.7 release Fire1\n", 1},
        // Up on "Jump", then one gun round and one rocket.
        {"Apache", "ApacheUserController", 3.0f, 0.0f, Motion::Climbs,
         "1.0 press Jump\n3.0 release Jump\n3.2 press Fire1\n3.25 release Fire1\n3.5 press Fire2\n3.55 release Fire2\n", 2},
        {"Hind", "HindUserController", 3.5f, 0.0f, Motion::Climbs,
         "1.0 press Jump\n3.0 release Jump\n3.2 press Fire1\n3.25 release Fire1\n3.5 press Fire2\n3.55 release Fire2\n", 2},
        // Thrust is always on: it flies off; one missile, then one bomb.
        {"F22", "F22UserController", 8.5f, 10.0f, Motion::Drives, "1.0 press Fire1\n1.05 release Fire1\n1.5 press Fire2\n1.55 release Fire2\n", 2},
    };
    for (const KindCase& c : cases) RunKind(c);
}

}  // namespace
}  // namespace rv::test
