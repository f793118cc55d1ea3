// The vehicle base and registry: damage and burning, destruction reported once, controllers by
// name, getting in and out, collisions, placement and relocation.
#include <gtest/gtest.h>

#include <cmath>

#include "characters/Ravozi.h"
#include "vehicles/CarAIController.h"
#include "vehicles/CarUserController.h"
#include "vehicles/EmptyVehicleController.h"
#include "vehicles/RenderBounds.h"
#include "vehicles/VehicleDamageEffect.h"
#include "vehicles/Tank.h"
#include "vehicles/VehicleFixture.h"

namespace rv::test {
namespace {

ProjectileData Shot(float aDamage) {
    ProjectileData p;
    p.damage = aDamage;
    return p;
}

// Reads the health straight after Damage, with no frame in between, so burning adds nothing to the
// figure. A vehicle the shot destroyed can still be read, since its object goes at the frame's
// end.
float Hit(Vehicle& v, float aDamage) {
    ProjectileData p = Shot(aDamage);
    HitData h;
    v.Damage(p, h);
    return v.vehicleData.health;
}

// A kind that notes where it stood when its own set-up ran.
class PlacementProbe : public Vehicle {
public:
    Vector3 seenAt;
    float seenYaw = 0.0f;
    // Runs inside Initialize. Reading the place after Initialize returns would not show whether
    // placement came before or after this step.
    void InitializeSpecific() override {
        seenAt = transform().position();
        seenYaw = transform().eulerAngles().y;
    }
};

class VehicleCoreTest : public testing::Test {
protected:
    VehicleWorld w;
};

// Each row gets a fresh sedan and one hit. Driven, a hit of 50 counts as 5, so 90 becomes 85. Two
// rows straddle the smoke limit: 12 - 3 = 9 smokes, 14 - 3 = 11 does not.
TEST_F(VehicleCoreTest, DamageTable) {
    struct Case {
        const char* what;
        float start;
        bool driven;
        bool mammoth;
        bool canBeHurt;
        float damage;
        float expected;
        bool smoke;
    } cases[] = {
        {"plain hit", 90, false, false, false, 20, 70, false},
        {"driven: a tenth", 90, true, false, false, 50, 85, false},
        {"down to smoke", 12, false, false, false, 3, 9, true},
        {"just above smoke", 14, false, false, false, 3, 11, false},
        {"mammoth before it is allowed", 90, false, true, false, 40, 90, false},
        {"mammoth once allowed", 90, false, true, true, 40, 50, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vehicle* v = w.Make("TrafficSedan", {0, 0.2f, 0});
        ASSERT_NE(v, nullptr);
        v->vehicleData.health = c.start;
        v->vehicleInUseData.inUse = c.driven;
        // The sedan's model stays. The prefab name in its data is what brings in the canBeHurt
        // rule; in the plain rows canBeHurt is false and the hit still counts.
        if (c.mammoth) v->vehicleData.prefab = "MammothTank";
        v->vehicleData.canBeHurt = c.canBeHurt;
        EXPECT_FLOAT_EQ(Hit(*v, c.damage), c.expected);
        EXPECT_EQ(v->vehicleData.damageEffect, c.smoke);
        // No driver stands behind the flag, so it is cleared before Kill. The frame that follows
        // lets the wreck go before the next row builds at the same spot.
        v->vehicleInUseData.inUse = false;
        v->Kill();
        w.Frames(1);
    }
}

// A negative health marks the value as not given, and Initialize then takes maxHealth, here 42.
TEST_F(VehicleCoreTest, HealthStartsFullWhenTheEntryNamesNone) {
    Vehicle* v = w.Make("TrafficSedan", {0, 0.2f, 0});
    ASSERT_NE(v, nullptr);
    EXPECT_FLOAT_EQ(v->vehicleData.health, v->vehicleData.maxHealth);
    VehicleData data = v->vehicleData;
    data.health = -1.0f;  // an entry without "health"
    data.maxHealth = 42.0f;
    SceneObject* o = w.world.CreateObject("Bare");
    auto* bare = o->AddComponent<Vehicle>();
    bare->Initialize(data, VehicleManager::CONTROLLER::Empty, SpawnData());
    EXPECT_FLOAT_EQ(bare->vehicleData.health, 42.0f);
}

TEST_F(VehicleCoreTest, FireBurnsOneASecondAndATenthWhileDriven) {
    for (bool driven : {false, true}) {
        SCOPED_TRACE(driven ? "driven" : "parked");
        // Far from the last one's wreck: its blast would hurt this one.
        Vehicle* v = w.Make("TrafficSedan", {driven ? 100.0f : 0.0f, 0.2f, 0});
        ASSERT_NE(v, nullptr);
        v->vehicleInUseData.inUse = driven;
        // Both cases end at 5: parked 5.5 - 0.5, driven 50 - 450 x 0.1. That is low enough to
        // burn, yet the parked car outlives the three points it loses next.
        v->vehicleData.health = driven ? 50.0f : 5.5f;
        Hit(*v, driven ? 450.0f : 0.5f);  // to 5: smoke, and fire in its first frame
        ASSERT_TRUE(v->vehicleData.damageEffect);
        w.Frames(2);
        auto* effect = v->gameObject()->GetComponent<VehicleDamageEffect>();
        ASSERT_NE(effect, nullptr);
        EXPECT_TRUE(effect->onFire);
        // Taken once the fire is lit, so the first hit stays out of the difference. Three seconds
        // cost 3 x 1 parked and 3 x 0.1 = 0.3 driven.
        const float before = v->vehicleData.health;
        w.Seconds(3.0);
        EXPECT_NEAR(before - v->vehicleData.health, driven ? 0.3f : 3.0f, 1e-3f);
        v->vehicleInUseData.inUse = false;
        v->Kill();
        w.Frames(1);
    }
}

// Two shots, a direct Kill and the fire's tick all try to destroy one taxi. The first shot, 5
// against 1 health, does it; the later ones must find it already destroyed and not report again.
TEST_F(VehicleCoreTest, DestructionIsReportedOnceWhenFireAndAShotArriveTogether) {
    Vehicle* v = w.Make("TrafficTaxi", {0, 0.2f, 0});
    ASSERT_NE(v, nullptr);
    v->vehicleData.health = 1.0f;
    v->AddDamageEffect();
    auto* effect = v->gameObject()->GetComponent<VehicleDamageEffect>();
    effect->onFire = true;
    effect->damageTimer = 0.001f;  // the fire's tick falls in the next frame
    // Saved now, because the vehicle is gone by the time the report is compared.
    const int32_t score = v->vehicleData.score;
    Hit(*v, 5.0f);  // a shot lands first
    // More in the same frame, before the wreck's object goes at the frame's end.
    Hit(*v, 50.0f);
    v->Kill();
    w.Frames(2);
    ASSERT_EQ(w.reports.size(), 1u);
    EXPECT_EQ(w.reports[0].first, "TrafficTaxi");
    EXPECT_EQ(w.reports[0].second, score);
    EXPECT_TRUE(VehicleManager::vehicles.empty());
}

// The report goes out from inside Kill, and here it empties the registry while Kill is still
// running. Kill must finish without relying on the list or on its own place in it.
TEST_F(VehicleCoreTest, KillSurvivesAReportThatResetsTheRegistry) {
    Vehicle* a = w.Make("TrafficSedan", {0, 0.2f, 0});
    // This one is not killed. Removing the first alone would leave one entry, so an empty list at
    // the end shows the reset took place.
    Vehicle* b = w.Make("TrafficSedan", {10, 0.2f, 0});
    ASSERT_TRUE(a && b);
    // Completing the mission resets the managers from inside the report.
    w.mission.afterTarget = [] { VehicleManager::Reset(); };
    a->Kill();
    EXPECT_TRUE(a->vehicleData.destroyed);
    EXPECT_EQ(w.reports.size(), 1u);
    w.Frames(2);
    EXPECT_TRUE(VehicleManager::vehicles.empty());
}

// Names are checked as text, so no vehicle is built. Cars share one set of controllers whatever
// the prefab: ArmyTruck gives CarAIController. Helicopters and turrets use the prefab instead:
// Hind gives HindAIController.
TEST_F(VehicleCoreTest, ControllerNames) {
    using C = VehicleManager::CONTROLLER;
    using T = VehicleManager::TYPES;
    struct Case {
        T type;
        const char* prefab;
        C controller;
        const char* className;
    } cases[] = {
        {T::Car, "TrafficSedan", C::User, "CarUserController"},
        {T::Car, "ArmyTruck", C::AI, "CarAIController"},
        {T::Car, "Van", C::Empty, "CarEmptyController"},
        {T::Tank, "Tank", C::AI, "TankAIController"},
        {T::Helicopter, "Apache", C::User, "ApacheUserController"},
        {T::Helicopter, "Hind", C::AI, "HindAIController"},
        {T::Turret, "MissileTurret", C::AI, "MissileTurretAIController"},
    };
    for (const Case& c : cases) EXPECT_EQ(VehicleManager::ControllerClassFor(c.type, c.prefab, c.controller), c.className);
    EXPECT_STREQ(VehicleManager::ControllerName(C::Empty), "Empty");
    EXPECT_STREQ(VehicleManager::ControllerName(C::User), "User");
    EXPECT_STREQ(VehicleManager::ControllerName(C::AI), "AI");
    EXPECT_EQ(VehicleManager::VehicleClassFor(T::Car, "TrafficBus"), "Car");
    EXPECT_EQ(VehicleManager::VehicleClassFor(T::Tank, "MammothTank"), "MammothTank");
}

TEST_F(VehicleCoreTest, ControllerAttachedByNameFallsBackToEmpty) {
    Vehicle* v = w.Make("TrafficSedan", {0, 0.2f, 0}, VehicleManager::CONTROLLER::AI);
    ASSERT_NE(v, nullptr);
    EXPECT_NE(dynamic_cast<CarAIController*>(v->controller.get()), nullptr);
    EXPECT_EQ(v->controller->type, "AI");
    // A second call replaces the controller. The count at the end of the test is taken after a
    // frame, when the replaced components have gone.
    v->AddController(VehicleManager::CONTROLLER::User);
    EXPECT_NE(dynamic_cast<CarUserController*>(v->controller.get()), nullptr);
    EXPECT_EQ(v->controller->type, "User");
    // A kind whose controller class is not in the build drives nothing but says "Empty".
    v->vehicleData.prefab = "Hovercraft";
    // A helicopter's controller name is made from the prefab, and no class goes with Hovercraft.
    // The type must then read Empty although AI was asked for.
    v->kind = VehicleManager::TYPES::Helicopter;
    v->AddController(VehicleManager::CONTROLLER::AI);
    EXPECT_NE(dynamic_cast<EmptyVehicleController*>(v->controller.get()), nullptr);
    EXPECT_EQ(v->controller->type, "Empty");
    w.Frames(1);
    EXPECT_EQ(v->gameObject()->GetComponents<VehicleInputController>().size(), 1u);
}

// Entering hides the driver, stores the camera setting and swaps in the user controller; leaving
// undoes each of these. The car is turned 90 degrees, so a driver left at the default heading
// would fail the check.
TEST_F(VehicleCoreTest, EnteringAndLeavingRestoresTheCameraAndPlacesTheDriver) {
    Vehicle* v = w.Make<Car>("TrafficSedan", {5, 0.2f, 5}, VehicleManager::CONTROLLER::Empty, 90.0f);
    ASSERT_NE(v, nullptr);
    SceneObject* driver = w.world.CreateObject("Driver");
    CameraManager::UpdateSettings("Ravozi", driver);
    w.Frames(30);
    ASSERT_TRUE(v->EnterVehicle(VehicleManager::CONTROLLER::User, *driver));
    EXPECT_FALSE(driver->activeSelf());
    EXPECT_EQ(CameraManager::activeCameraData()->settings, "Car");
    EXPECT_EQ(v->vehicleInUseData.previousCameraSetting, "Ravozi");
    EXPECT_NE(dynamic_cast<CarUserController*>(v->controller.get()), nullptr);
    // An undriven car can be frozen in place, so getting in has to release it. The cast holds
    // because Make<Car> returned a Car.
    EXPECT_FALSE(static_cast<Car*>(v)->frozen);
    w.Frames(5);
    v->ExitVehicle();
    EXPECT_TRUE(driver->activeSelf());
    EXPECT_EQ(CameraManager::activeCameraData()->settings, "Ravozi");
    EXPECT_TRUE(v->vehicleInUseData.previousCameraSetting.empty());
    EXPECT_EQ(v->controller->type, "Empty");
    // On top of the body, facing the way the car faces, upright.
    Bounds b;
    ASSERT_TRUE(RenderBounds::Of(*v->vehicle.get(), b));
    const Vector3 at = driver->transform().position();
    EXPECT_NEAR(at.x, v->vehicle->transform().position().x, 1e-3f);
    // The body's origin plus the full height of its bounds, plus a gap of 0.1 that keeps the
    // driver clear of the roof.
    EXPECT_NEAR(at.y, v->vehicle->transform().position().y + b.size().y + 0.1f, 1e-3f);
    EXPECT_NEAR(driver->transform().eulerAngles().y, v->vehicle->transform().eulerAngles().y, 0.5f);
    EXPECT_NEAR(driver->transform().eulerAngles().x, 0.0f, 1e-3f);
}

TEST_F(VehicleCoreTest, CollisionDamageFormula) {
    // |n . v| x mass / 1000 / 100 (damage) and / 50 (push).
    EXPECT_FLOAT_EQ(Vehicle::CollisionDamage({0, 0, 1}, {0, 0, -20}, 1500), 0.3f);
    EXPECT_FLOAT_EQ(Vehicle::CollisionStrength({0, 0, 1}, {0, 0, -20}, 1500), 0.6f);
    EXPECT_FLOAT_EQ(Vehicle::CollisionDamage({1, 0, 0}, {0, 0, -20}, 1500), 0.0f);
    // A slanted hit counts just the speed along the normal: 0.6 x 10 = 6, and 6 x 5000 / 1000 /
    // 100 = 0.3.
    EXPECT_NEAR(Vehicle::CollisionDamage({0.6f, 0, 0.8f}, {10, 0, 0}, 5000), 0.3f, 1e-5f);
}

TEST_F(VehicleCoreTest, APartDeepInsideAVehicleFindsItsVehicle) {
    Vehicle* v = w.Make("TrafficBus", {0, 0.2f, 0});
    ASSERT_NE(v, nullptr);
    Transform* wheel = v->transform().FindDeep("TrafficBusWheelLB2Tyre");
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(Vehicle::OwnerOfPart(*wheel->gameObject()), v);
    // A vehicle-layer object that belongs to no vehicle (a loose part) finds none.
    SceneObject* loose = w.Box("Loose", {30, 1, 0}, {1, 1, 1}, GameLayers::Vehicles);
    // Sharing the vehicles' layer is not enough to have an owner, so callers have to expect null.
    EXPECT_EQ(Vehicle::OwnerOfPart(*loose), nullptr);
}

TEST_F(VehicleCoreTest, RammingDamagesTheOtherVehicleInFullAndItselfAQuarter) {
    Vehicle* parked = w.Make("TrafficVan", {0, 0.2f, 12});
    Car* rammer = w.Make<Car>("TrafficSedan", {0, 0.2f, 0});
    ASSERT_TRUE(parked && rammer);
    w.Frames(10);
    // The car may have parked while it settled, and a frozen body would not take the velocity set
    // next.
    rammer->Wake();
    rammer->rigidBody->SetVelocity({0, 0, 25});
    const float parkedBefore = parked->vehicleData.health, rammerBefore = rammer->vehicleData.health;
    w.Seconds(1.0);
    const float parkedLoss = parkedBefore - parked->vehicleData.health;
    const float rammerLoss = rammerBefore - rammer->vehicleData.health;
    EXPECT_GT(parkedLoss, 0.0f);
    EXPECT_GT(rammerLoss, 0.0f);
    // Each side deals the other the full damage of its own mass and takes a quarter of it itself.
    const float m1 = rammer->rigidBody->mass, m2 = parked->rigidBody->mass;
    // The closing speed is common to both losses and cancels in the ratio. Masses of 1000 for the
    // rammer and 2000 for the parked one would give (1000 + 500) / (2000 + 250) = 0.67; equal
    // masses give 1.
    EXPECT_NEAR(parkedLoss / rammerLoss, (m1 + 0.25f * m2) / (m2 + 0.25f * m1), 0.02f);
}

TEST_F(VehicleCoreTest, HittingGroundThatBreaksNothingCostsOnlyTheQuarter) {
    // A building-layer slab without a Destructible: no crash, the car pays its own share.
    w.Box("Slab", {0, 1.0f, 10}, {6, 2, 1}, GameLayers::Buildings);
    Car* car = w.Make<Car>("TrafficSedan", {0, 0.2f, 0});
    ASSERT_NE(car, nullptr);
    w.Frames(10);
    car->Wake();
    car->rigidBody->SetVelocity({0, 0, 20});
    const float before = car->vehicleData.health;
    w.Seconds(1.0);
    EXPECT_LT(car->vehicleData.health, before);
}

// A fixed vehicle becomes a child of the ground it stands on. Its own colliders are at the same
// spot, so the search has to pass over them.
TEST_F(VehicleCoreTest, AFixedVehicleParentsToTheGroundNotToItself) {
    w.Box("Pier", {0, 1.0f, 0}, {20, 2, 20}, GameLayers::Default);
    VehicleData data;
    data.prefab = "TrafficSedan";
    data.dynamic = false;
    SceneObject* o = Loader::LoadTemplate(w.world, "Vehicles/TrafficSedan_Prefab", VehicleManager::vehicleHolder.get());
    ASSERT_NE(o, nullptr);
    w.physics->SyncTransforms();
    SpawnData spawn;
    // The pier is 2 high and centred at 1, so this point lies on its top face.
    spawn.position = {0, 2.0f, 0};
    auto* v = o->AddComponent<Vehicle>();
    v->Initialize(data, VehicleManager::CONTROLLER::Empty, spawn);
    ASSERT_NE(o->transform().parent(), nullptr);
    EXPECT_EQ(o->transform().parent()->gameObject()->name(), "Pier");
}

TEST_F(VehicleCoreTest, AKindIsSetUpWhereItWasPlaced) {
    SceneObject* o = w.world.CreateObject("Probe_Prefab");
    auto* probe = o->AddComponent<PlacementProbe>();
    VehicleData data;
    data.dynamic = true;
    SpawnData spawn;
    spawn.position = {12, 3, -7};
    spawn.rotation = Quaternion::Euler(0, 135, 0);
    // Placement has to come before InitializeSpecific, or a kind that records its start would
    // record the wrong spot. The probe would then show the pose it was created with.
    probe->Initialize(data, VehicleManager::CONTROLLER::Empty, spawn);
    EXPECT_NEAR(Vector3::Distance(probe->seenAt, spawn.position), 0.0f, 1e-4f);
    EXPECT_NEAR(probe->seenYaw, 135.0f, 0.01f);
}

// The number picks the kind: 0 gives the sports car, 3 the tank, and 9 is refused and adds
// nothing. The car arrives active but with an Empty controller, until someone gets in.
TEST_F(VehicleCoreTest, TheHeroConjuresHisOwnCarAndOnlyTheKindsThisBuildHas) {
    SpawnData spawn;
    spawn.position = {20, 0.2f, 20};
    ASSERT_TRUE(CharacterLinks::vehicles->AddOwnVehicle(0, spawn));
    ASSERT_EQ(VehicleManager::vehicles.size(), 1u);
    Vehicle* own = VehicleManager::vehicles[0]->GetComponent<Vehicle>();
    EXPECT_EQ(own->vehicleData.prefab, "TrafficSportsCar");
    EXPECT_TRUE(own->vehicleActive);
    EXPECT_EQ(own->controller->type, "Empty");
    spawn.position = {40, 0.2f, 20};
    ASSERT_TRUE(CharacterLinks::vehicles->AddOwnVehicle(3, spawn));  // the tank
    EXPECT_NE(VehicleManager::vehicles[1]->GetComponent<Tank>(), nullptr);
    EXPECT_FALSE(CharacterLinks::vehicles->AddOwnVehicle(9, spawn));  // no such kind, and said so
    EXPECT_EQ(VehicleManager::vehicles.size(), 2u);
}

// All four children carry the same sedan model, so the name alone decides. Car lacks the suffix
// and Bench is no vehicle entry; the sedan and the taxi make the count 2.
TEST_F(VehicleCoreTest, PlacedChildrenBecomeVehiclesByName) {
    SceneObject* group = w.world.CreateObject("Traffic");
    for (const char* name : {"TrafficSedan_Prefab", "Car", "Bench_Prefab", "TrafficTaxi_Prefab"}) {
        SceneObject* child = Loader::LoadTemplate(w.world, "Vehicles/TrafficSedan_Prefab", group);
        ASSERT_NE(child, nullptr);
        child->SetName(name);
    }
    VehicleManager::AddVehiclesFromChildren(*group, VehicleManager::CONTROLLER::Empty, false);
    EXPECT_EQ(VehicleManager::vehicleCounter, 2);
    EXPECT_EQ(VehicleManager::EntryOfChild("Car"), "");
    EXPECT_EQ(VehicleManager::EntryOfChild("_Prefab"), "");
    EXPECT_EQ(VehicleManager::EntryOfChild("Van_Prefab"), "Van");
    GameData::createVehicles = false;
    VehicleManager::AddVehiclesFromChildren(*group, VehicleManager::CONTROLLER::Empty, false);
    EXPECT_EQ(VehicleManager::vehicleCounter, 2);
}

TEST_F(VehicleCoreTest, ClosestVehicleAndActivation) {
    EXPECT_EQ(VehicleManager::GetClosestVehicle({0, 0, 0}), nullptr);
    Vehicle* near = w.Make("TrafficSedan", {3, 0.2f, 0});
    Vehicle* far = w.Make("TrafficSedan", {30, 0.2f, 0});
    ASSERT_TRUE(near && far);
    EXPECT_EQ(VehicleManager::GetClosestVehicle({0, 0, 0}), near->gameObject());
    // A point 5 up, well over the roof, still counts as inside; one 3 to the side does not.
    EXPECT_TRUE(VehicleManager::IsInBounds(*near->gameObject(), {3, 5, 1}));
    EXPECT_FALSE(VehicleManager::IsInBounds(*near->gameObject(), {6, 0, 0}));
    // The in-use flag decides what comes back: switching all off leaves the driven car with Empty,
    // switching on gives it User again.
    far->vehicleInUseData.inUse = true;
    VehicleManager::SetVehiclesActive(false);
    EXPECT_FALSE(near->vehicleActive);
    EXPECT_EQ(far->controller->type, "Empty");
    VehicleManager::SetVehiclesActive(true);
    EXPECT_TRUE(near->vehicleActive);
    EXPECT_EQ(far->controller->type, "User");
}

TEST_F(VehicleCoreTest, ADrivenVehicleBelowTheWorldReturnsToWhereItWasMade) {
    Car* car = w.Make<Car>("TrafficSedan", {4, 0.2f, 4});
    ASSERT_NE(car, nullptr);
    // The return is for a vehicle in use, so the flag is set by hand. One frame is enough to
    // notice the height of -30, put the car back and flash the screen once.
    car->vehicleInUseData.inUse = true;
    car->transform().SetPosition({4, -30, 4});
    w.Frames(1);
    EXPECT_NEAR(car->transform().position().y, 0.2f, 0.5f);
    EXPECT_EQ(w.flashes, 1);
}

}  // namespace
}  // namespace rv::test
