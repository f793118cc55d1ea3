// The cinematic trigger: the hero walking in starts the shot once and switches the trigger off;
// an enemy does not; a vehicle counts only while the hero drives it.
#include "flow/TriggerInterface.h"

#include <gtest/gtest.h>

#include "characters/HeroFixture.h"
#include "flow/InterfaceScript.h"
#include "missions/MissionLinks.h"
#include "missions/MissionManager.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/FrameRunner.h"

namespace rv::test {
namespace {

// Counts what enters the trigger, so a test knows the overlap happened at all.
class EnterCounter : public Component {
public:
    int entered = 0;
    void OnTriggerEnter(Collider&) override { ++entered; }
};

// Builds a combat world with an interface to receive the shot. Each test adds its own trigger,
// hero, enemy or car, and ui stays valid only as long as the world in level.
class TriggerInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject* boot = level.world.CreateObject("StartUp");
        level.world.MarkPersistent(boot);
        ui = level.world.CreateObject("Interface")->AddComponent<InterfaceScript>();
        level.world.CreateObject("BankCamera_Dummy");
    }
    // Places a trigger box around the given point. With the trigger at {0, 1, 0}, a character at
    // the origin is inside it, while one at {30, 0, 30} is far outside.
    TriggerInterface* Trigger(const Vector3& at, const std::string& name = "") {
        SceneObject* o = level.world.CreateObject("BankTrigger");
        o->transform().SetPosition(at);
        auto* box = o->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {4, 4, 4};
        auto* trigger = o->AddComponent<TriggerInterface>();
        // Left alone when empty, so that the component's own default name can be tested.
        if (!name.empty()) trigger->triggerName = name;
        return trigger;
    }
    void Steps(int n) { RunFrames(level.world, n, CombatWorld::kStep); }

    HeroWorld level;
    InterfaceScript* ui = nullptr;
};

TEST_F(TriggerInterfaceTest, HeroWalkingInStartsTheShotOnce) {
    TriggerInterface* trigger = Trigger({0, 1, 0}, "Bank");
    // Taken before stepping, so the object can still be checked after the trigger has switched it
    // off.
    Ref<SceneObject> triggerObject(trigger->gameObject());
    LogCapture log;
    ASSERT_TRUE(level.Hero({0, 0, 0}));
    Steps(3);
    EXPECT_TRUE(log.Contains("[TriggerInterface] CinematicTrigger activated: BankTrigger"));
    EXPECT_TRUE(log.Contains("[InterfaceScript] ActivateCinematicShot received: Bank"));
    EXPECT_TRUE(ui->cinematicInProgress);
    EXPECT_FALSE(triggerObject->activeSelf());
    // The hero stays in the box for all three steps, yet the shot may start only once.
    EXPECT_EQ(log.Count("CinematicTrigger activated"), 1);
}

TEST_F(TriggerInterfaceTest, EmptyNameIsTheObjectsName) {
    TriggerInterface* trigger = Trigger({50, 1, 50});
    // No frame has run, so the name must already be filled in when the component is added.
    EXPECT_EQ(trigger->triggerName, "BankTrigger");
}

TEST_F(TriggerInterfaceTest, EnemyDoesNotFireIt) {
    // The hero exists but stands well away, so the enemy is the only one of the two inside the
    // box.
    ASSERT_TRUE(level.Hero({30, 0, 30}));
    ASSERT_TRUE(level.Spawn<Enemy>("EnemySoldier", {0, 0, 0}));
    TriggerInterface* trigger = Trigger({0, 1, 0});
    auto* counter = trigger->gameObject()->AddComponent<EnterCounter>();
    Steps(5);
    // Without a proven overlap, the checks below would also pass if the enemy had never touched
    // the box.
    EXPECT_GT(counter->entered, 0);
    EXPECT_FALSE(trigger->fired());
    EXPECT_TRUE(trigger->gameObject()->activeSelf());
    EXPECT_FALSE(ui->cinematicInProgress);
}

TEST_F(TriggerInterfaceTest, VehicleCountsOnlyWhileTheHeroDrivesIt) {
    Ravozi* hero = level.Hero({30, 0, 30});
    ASSERT_TRUE(hero);
    SceneObject* car = level.world.CreateObject("Car");
    SceneObject* body = level.world.CreateObject("Body", car);
    // The collider sits on a child while the hero's vehicle refers to the parent, so the check has
    // to recognise parts below the vehicle object.
    auto* box = body->AddComponent<BoxCollider>();
    SceneObject* parked = level.world.CreateObject("ParkedCar");
    auto* parkedBox = parked->AddComponent<BoxCollider>();
    auto* heroCollider = hero->gameObject()->GetComponentInChildren<Collider>();
    ASSERT_TRUE(heroCollider);

    EXPECT_TRUE(TriggerInterface::IsHeroCollider(*heroCollider));
    EXPECT_FALSE(TriggerInterface::IsHeroCollider(*box));  // on foot: his future car is just a car
    hero->vehicleData.vehicle = Ref<SceneObject>(car);
    EXPECT_FALSE(TriggerInterface::IsHeroCollider(*box));  // in reach, not inside
    // Both conditions are needed: the collider must belong to his vehicle and he must be inside
    // it.
    hero->vehicleData.isInVehicle = true;
    EXPECT_TRUE(TriggerInterface::IsHeroCollider(*box));
    // Driving one car does not make every other car count.
    EXPECT_FALSE(TriggerInterface::IsHeroCollider(*parkedBox));
}

TEST_F(TriggerInterfaceTest, DrivenVehicleDrivingInFiresIt) {
    Ravozi* hero = level.Hero({30, 0, 30});
    ASSERT_TRUE(hero);
    SceneObject* car = level.world.CreateObject("Car");
    car->transform().SetPosition({0, 1, 0});
    // A kinematic body is not moved by gravity, so the car stays inside the box during the steps.
    car->AddComponent<Rigidbody>()->isKinematic = true;
    car->AddComponent<BoxCollider>();
    hero->vehicleData.vehicle = Ref<SceneObject>(car);
    // Set before the first step, because the car overlaps the trigger from the start and must
    // already count as driven.
    hero->vehicleData.isInVehicle = true;
    TriggerInterface* trigger = Trigger({0, 1, 0});
    Steps(3);
    // The hero's own position is still far from the box, so the car's collider must have fired it.
    EXPECT_TRUE(trigger->fired());
    EXPECT_TRUE(ui->cinematicInProgress);
}

}  // namespace
}  // namespace rv::test
