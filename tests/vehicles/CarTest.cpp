// Cars: wheel discovery, the drive model's steering and grip, parking, the overturned reset, the
// gear model, skid marks and the lane-following driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/AudioManager.h"
#include "core/PlayArea.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "vehicles/CarAIController.h"
#include "vehicles/CarRoute.h"
#include "vehicles/CarSound.h"
#include "vehicles/RenderBounds.h"
#include "vehicles/Skidmarks.h"
#include "vehicles/VehicleFixture.h"

namespace rv::test {
namespace {

class CarTest : public testing::Test {
protected:
    VehicleWorld w;
};

TEST_F(CarTest, WheelsAreFoundFrontFirstForTwoSixAndTenWheels) {
    struct Case {
        const char* entry;
        size_t wheels;
    } cases[] = {{"TrafficSedan", 4}, {"TrafficBus", 6}, {"TrafficTruckTrailer", 8}};
    for (const Case& c : cases) {
        Car* car = w.Make<Car>(c.entry, {0, 0.2f, 0});
        ASSERT_NE(car, nullptr) << c.entry;
        EXPECT_EQ(car->wheelList.size(), c.wheels) << c.entry;
        EXPECT_EQ(car->wheelList[0]->name(), std::string(c.entry) + "WheelLF");
        EXPECT_EQ(car->wheelList[1]->name(), std::string(c.entry) + "WheelRF");
        // Rest positions keep the wheel's x and z with the height replaced by the radius.
        EXPECT_NEAR(car->wheelLocalList[0].y, car->wheelRadiusList[0], 1e-4f);
        car->Kill();
        w.Frames(1);
    }
    // Two to ten wheels from the names alone.
    for (int rear : {0, 2, 4}) {
        SceneObject* root = w.world.CreateObject("Kart_Prefab");
        SceneObject* body = w.world.CreateObject("Kart", root);
        auto wheel = [&](const std::string& n) {
            SceneObject* o = w.world.CreateObject(n, body);
            o->AddComponent<MeshRenderer>()->mesh = "sphere";
        };
        wheel("KartWheelLF");
        wheel("KartWheelRF");
        for (int k = 1; k <= rear; ++k) {
            wheel("KartWheelLB" + std::to_string(k));
            wheel("KartWheelRB" + std::to_string(k));
        }
        wheel("KartWheelRB" + std::to_string(rear + 2));  // a right wheel past the gap is not a wheel
        auto* car = root->AddComponent<Car>();
        VehicleData data;
        data.type = "Car";
        data.prefab = "Kart";
        data.typeSetting = "Sedan";
        data.mass = 500;
        car->Initialize(data, VehicleManager::CONTROLLER::Empty, SpawnData());
        EXPECT_EQ(car->wheelList.size(), static_cast<size_t>(2 + 2 * rear));
        EXPECT_NEAR(car->wheelRadiusList[0], 0.5f, 1e-4f);
    }
}

TEST_F(CarTest, SteeringGainTable) {
    struct Case {
        float forward, maxSpeed, turnGain, expected;
    } cases[] = {
        {0.0f, 20.0f, 2.0f, 0.0f},                      // standing still: no steering
        {2.0f, 20.0f, 2.0f, 2.0f * 0.1f / 0.225f},      // 0.1 of top speed
        {-2.0f, 20.0f, 2.0f, 2.0f * 0.1f / 0.225f},     // reversing as fast
        {0.1f, 20.0f, 2.0f, 0.0f},                      // below 0.05: nothing
        {4.5f, 20.0f, 2.0f, 2.0f},                      // at the threshold: full
        {15.0f, 20.0f, 2.0f, 2.0f},
        {5.0f, 0.0f, 2.0f, 0.0f},                       // no top speed: no NaN, no steering
    };
    for (const Case& c : cases) {
        const float k = Car::SteeringGain(c.forward, c.maxSpeed, c.turnGain);
        EXPECT_FALSE(std::isnan(k));
        EXPECT_NEAR(k, c.expected, 1e-5f) << c.forward << " of " << c.maxSpeed;
    }
}

TEST_F(CarTest, DriftDropsTheGripAndItClimbsBackAStepAtATime) {
    Car* car = w.Make<Car>("TrafficSedan", {0, 0.2f, 0});
    ASSERT_NE(car, nullptr);
    car->carData.grip = 3.0f;
    car->carData.driftGrip = 0.6f;
    car->vehicleAdjGrip = 3.0f;
    car->UpdateGrip(true);
    EXPECT_TRUE(car->vehicleSlip);
    EXPECT_NEAR(car->vehicleAdjGrip, 0.7f, 1e-5f);  // dropped, then the first step back
    int steps = 1;
    while (car->vehicleSlip && steps < 100) {
        car->UpdateGrip(false);
        ++steps;
    }
    EXPECT_NEAR(steps, 25, 1);  // the drop, then 0.7 climbs by 0.1 a step past 3
    EXPECT_FLOAT_EQ(car->vehicleAdjGrip, 3.0f);
}

TEST_F(CarTest, DrivenCarAcceleratesSteersAndParksOnlyWhenStill) {
    Car* car = w.Make<Car>("TrafficSedan", {0, 0.2f, 0});
    ASSERT_NE(car, nullptr);
    SceneObject* driver = w.world.CreateObject("Driver");
    car->EnterVehicle(VehicleManager::CONTROLLER::User, *driver);
    w.Frames(1);
    // Scripted wishes straight on the controller (its own input reads are off: no input system).
    VehicleInputController* c = car->controller.get();
    auto hold = [&](float ver, float hor, double seconds) {
        for (double t = 0; t < seconds; t += VehicleWorld::kStep) {
            c->verAxis = ver;
            c->horAxis = hor;
            w.Frames(1);
        }
    };
    hold(1.0f, 0.0f, 3.0);
    const float forward = Vector3::Dot(car->rigidBody->velocity(), car->transform().forward());
    EXPECT_GT(forward, 8.0f);
    EXPECT_TRUE(car->hovering);
    const float yaw = car->transform().eulerAngles().y;
    hold(1.0f, 1.0f, 1.0);
    float turned = car->transform().eulerAngles().y - yaw;
    if (turned < 0) turned += 360.0f;
    EXPECT_GT(turned, 10.0f);
    EXPECT_LT(turned, 180.0f);  // to the right
    car->ExitVehicle();
    // Nobody drives it: it rolls on, then parks once still.
    w.Frames(1);
    EXPECT_FALSE(car->frozen);
    w.Seconds(30.0);
    EXPECT_TRUE(car->frozen);
}

TEST_F(CarTest, AnUndrivenCarRollingBackwardsOrFlyingDoesNotFreeze) {
    Car* car = w.Make<Car>("TrafficSedan", {0, 0.2f, 0});
    ASSERT_NE(car, nullptr);
    w.Frames(5);
    car->Wake();
    car->rigidBody->SetVelocity({0, 0, -6});  // rolling backwards
    w.Frames(3);
    EXPECT_FALSE(car->frozen);
    car->transform().SetPosition({0, 20, 0});  // in the air, slow
    car->rigidBody->SetVelocity({0, 0, 0.05f});
    w.physics->SyncTransforms();
    w.Frames(3);
    EXPECT_FALSE(car->frozen);
    EXPECT_LT(car->transform().position().y, 20.0f);  // falling
}

TEST_F(CarTest, ACarOnItsRoofIsResetAfterTwoSeconds) {
    Car* car = w.Make<Car>("TrafficSedan", {0, 0.2f, 0});
    ASSERT_NE(car, nullptr);
    car->transform().SetPositionAndRotation({0, 1.5f, 0}, Quaternion::Euler(0, 0, 180));
    car->Wake();
    w.physics->SyncTransforms();
    float longest = 0.0f;
    bool reset = false;
    for (int i = 0; i < 200 && !reset; ++i) {
        const float before = car->upsideDownTimer;
        w.Frames(1);
        longest = std::max(longest, car->upsideDownTimer);
        if (before > 1.9f && car->upsideDownTimer < before) reset = true;
    }
    EXPECT_TRUE(reset);
    EXPECT_LE(longest, Car::kOverturnedSeconds + 0.001f);
    EXPECT_GT(longest, Car::kOverturnedSeconds - VehicleWorld::kStep - 0.001f);
}

TEST_F(CarTest, GearTable) {
    struct Case {
        float gear, perc;
        bool throttle;
        float expected;
    } cases[] = {
        {1, 0.25f, true, 2},   // past 1/5 with the throttle open: up
        {1, 0.25f, false, 1},  // no throttle: stays
        {1, 0.15f, true, 1},   // not yet past 1/5
        {5, 1.2f, true, 5},    // top gear stays
        {3, 0.35f, false, 2},  // below (3 - 1) x 0.2: down
        {3, 0.45f, false, 3},
        {2, 0.1f, false, 1},
        {1, 0.0f, false, 1},   // first is the lowest
    };
    for (const Case& c : cases) EXPECT_EQ(CarSound::ShiftGear(c.gear, c.perc, c.throttle), c.expected) << c.gear << " at " << c.perc;
}

TEST_F(CarTest, SkidTrailWrapsRoundTheRingAndSkipsStandingMarks) {
    SceneObject* o = w.world.CreateObject("Skidmark");
    o->AddComponent<MeshRenderer>();
    auto* marks = o->AddComponent<Skidmarks>();
    marks->maxMarks = 8;
    marks->Awake();
    int32_t last = -1;
    for (int i = 0; i < 5; ++i) last = marks->AddSkidMark({0, 0, static_cast<float>(i)}, {0, 1, 0}, 0.5f, last);
    Mesh mesh;
    marks->BuildMesh(mesh);
    EXPECT_EQ(mesh.triangles.size(), 4u * 6u);  // five marks, four segments
    EXPECT_EQ(mesh.positions.size(), 16u);
    // The first mark of the trail took the second one's edges: the strip has no gap (left of a
    // trail running north is west).
    EXPECT_NEAR(marks->skidmarks[0].posl.x, -0.25f, 1e-5f);
    // A wheel standing still adds nothing (no zero-length section, no NaN edge).
    EXPECT_EQ(marks->AddSkidMark({0, 0, 4.0f}, {0, 1, 0}, 0.5f, last), last);
    for (int i = 5; i < 12; ++i) last = marks->AddSkidMark({0, 0, static_cast<float>(i)}, {0, 1, 0}, 0.5f, last);
    marks->BuildMesh(mesh);
    // Twelve marks in a ring of eight: only segments whose predecessor is newer than the oldest
    // stored mark are drawn (predecessors 5 to 10).
    EXPECT_EQ(mesh.triangles.size(), 6u * 6u);
    for (const Vector3& p : mesh.positions) EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.z));
    EXPECT_EQ(marks->AddSkidMark({0, 0, 20}, {0, 1, 0}, -0.1f, last), -1);
}

TEST_F(CarTest, DriftingLeavesSkidMarks) {
    Car* car = w.Make<Car>("TrafficSportsCar", {0, 0.2f, 0});
    ASSERT_NE(car, nullptr);
    SceneObject* driver = w.world.CreateObject("Driver");
    car->EnterVehicle(VehicleManager::CONTROLLER::User, *driver);
    w.Frames(1);
    ASSERT_EQ(car->pSkidMarkScript.size(), car->wheelList.size());
    VehicleInputController* c = car->controller.get();
    for (int i = 0; i < 100; ++i) {
        c->verAxis = 1.0f;
        w.Frames(1);
    }
    for (int i = 0; i < 30; ++i) {
        c->verAxis = 1.0f;
        c->horAxis = 1.0f;
        c->drift = true;
        w.Frames(1);
    }
    EXPECT_GT(car->pSkidMarkScript[0]->numMarks, 5);
    EXPECT_FALSE(car->pSkidMarkScript[0]->mesh()->triangles.empty());
    car->ExitVehicle();
    w.Frames(1);
    EXPECT_TRUE(car->pSkidMarkObject.empty());
}

TEST_F(CarTest, RouteOrder) {
    SceneObject* o = w.world.CreateObject("Route");
    auto* route = o->AddComponent<CarRoute>();
    EXPECT_EQ(route->Next(0), -1);
    EXPECT_EQ(route->Nearest({0, 0, 0}), -1);
    route->points = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
    EXPECT_EQ(route->Next(0), 1);
    EXPECT_EQ(route->Next(2), 0);
    route->loop = false;
    EXPECT_EQ(route->Next(2), -1);
    EXPECT_EQ(route->Nearest({9, 0, 8}), 2);
    EXPECT_FLOAT_EQ(CarAIController::SteerFor(15.0f), 0.5f);
    EXPECT_FLOAT_EQ(CarAIController::SteerFor(-90.0f), -1.0f);
    EXPECT_GT(CarAIController::ThrottleFor(0.0f, 9.0f), 0.0f);
    EXPECT_LT(CarAIController::ThrottleFor(9.0f, 0.0f), 0.0f);
}

TEST_F(CarTest, TrafficDrivesRoundItsBlockInItsLane) {
    SceneObject* group = w.world.CreateObject("Traffic");
    SceneObject* o = Loader::LoadTemplate(w.world, "Vehicles/TrafficSedan_Prefab", group);
    ASSERT_NE(o, nullptr);
    o->transform().SetPosition({20, 0.2f, 0});
    o->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    auto* route = o->AddComponent<CarRoute>();
    route->points = {{0, 0, 0}, {60, 0, 0}, {60, 0, -60}, {0, 0, -60}};
    VehicleManager::AddVehiclesFromChildren(*group, VehicleManager::CONTROLLER::AI, false);
    auto* car = o->GetComponent<Car>();
    ASSERT_NE(car, nullptr);
    car->SetVehicleActive(true);
    // Corners passed in order, never far off the square's sides.
    std::vector<int> passed;
    float worstOff = 0.0f;
    auto* driver = dynamic_cast<CarAIController*>(car->controller.get());
    ASSERT_NE(driver, nullptr);
    for (int i = 0; i < 60 * 50 && passed.size() < 5; ++i) {
        const int before = driver->waypoint;
        w.Frames(1);
        if (driver->waypoint != before && before >= 0) passed.push_back(before);
        const Vector3 p = car->transform().position();
        const float off = std::min({std::fabs(p.z), std::fabs(p.x - 60), std::fabs(p.z + 60), std::fabs(p.x)});
        worstOff = std::max(worstOff, off);
    }
    ASSERT_GE(passed.size(), 4u);
    EXPECT_EQ(passed[0], 1);
    EXPECT_EQ(passed[1], 2);
    EXPECT_EQ(passed[2], 3);
    EXPECT_EQ(passed[3], 0);
    EXPECT_LT(worstOff, 6.0f);
}


// A 60 x 60 city round the origin: a car driven at its edge stays inside, and so does a tank.
TEST_F(CarTest, DrivenVehiclesStayInsideTheCity) {
    SceneObject* marker = w.world.CreateObject(PlayArea::kMarkerName);
    marker->transform().SetLocalScale({60, 1, 60});
    for (const char* entry : {"TrafficSportsCar", "Tank"}) {
        Vehicle* v = w.Make(entry, {0, 0.3f, 20});
        ASSERT_NE(v, nullptr);
        SceneObject* driver = w.world.CreateObject("Driver");
        v->EnterVehicle(VehicleManager::CONTROLLER::User, *driver);
        float furthest = -100.0f;
        for (int i = 0; i < 300; ++i) {
            v->controller->verAxis = 1.0f;
            w.Frames(1);
            furthest = std::max(furthest, v->transform().position().z);
        }
        EXPECT_LE(furthest, 30.0f) << entry;
        EXPECT_GT(furthest, 25.0f) << entry;  // it did get to the edge
        v->ExitVehicle();
        v->Kill();
        w.Frames(1);
    }
}

// The motor plays at the player's effects volume.
TEST_F(CarTest, MotorFollowsTheEffectsVolume) {
    w.world.AddSystem<AudioSystem>(w.world, std::make_unique<NullAudioBackend>(32));
    auto* audio = w.world.CreateObject("GameAudio")->AddComponent<AudioManager>();
    Scripts::audioManager = audio;
    Data::sfxVolume = 0.4f;
    Car* car = w.Make<Car>("TrafficSedan", {0, 0.2f, 0});
    SceneObject* driver = w.world.CreateObject("Driver");
    car->EnterVehicle(VehicleManager::CONTROLLER::User, *driver);
    w.Frames(3);
    CarSound* sound = car->carData.sound.get();
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(sound->idleSound);
    EXPECT_NEAR(sound->idleSound->volume, 0.4f, 0.02f);  // standing: the idle loop at full, times the setting
    Data::sfxVolume = 1.0f;
    Scripts::audioManager.reset();
}

}  // namespace
}  // namespace rv::test
