#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "support/FrameRunner.h"
#include "support/HookRecorder.h"

namespace rv {
namespace {

using test::AddRecorder;
using test::HookRecorder;
using test::Journal;
using test::RunFrames;

std::vector<std::string> Only(const Journal& j, const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& e : j)
        if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
}

TEST(Lifecycle, AwakeAndEnableAtOnceStartInTheNextFrame) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    AddRecorder(world.CreateObject("A"), j);
    EXPECT_EQ(j, (Journal{"A.Awake", "A.OnEnable"}));
    j.clear();
    RunFrames(world, 1, 0.02f);  // exactly one fixed step of 0.02
    EXPECT_EQ(j, (Journal{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST(Lifecycle, UpdatesRunInCreationOrderAndLateUpdateAfterAllUpdates) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    world.time().SetFixedDeltaTime(1.0f);  // no fixed steps in these frames
    AddRecorder(world.CreateObject("A"), j);
    AddRecorder(world.CreateObject("B"), j);
    RunFrames(world, 1);
    j.clear();
    RunFrames(world, 1);
    EXPECT_EQ(j, (Journal{"A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
}

TEST(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrame) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    world.time().SetFixedDeltaTime(1.0f);
    auto* spawner = AddRecorder(world.CreateObject("Spawner"), j);
    bool spawned = false;
    spawner->onUpdate = [&](test::HookRecorder& self) {
        if (spawned) return;
        spawned = true;
        AddRecorder(self.world().CreateObject("Child"), j);
    };
    RunFrames(world, 1);
    EXPECT_EQ(Only(j, "Child"), (Journal{"Child.Awake", "Child.OnEnable"}));
    j.clear();
    RunFrames(world, 1);
    EXPECT_EQ(Only(j, "Child"), (Journal{"Child.Start", "Child.Update", "Child.LateUpdate"}));
}

TEST(Lifecycle, InactiveObjectWakesOnFirstActivationOnly) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    SceneObject* o = world.CreateObject("A");
    o->SetActive(false);
    auto* r = o->AddComponent<test::HookRecorder>();
    r->journal = &j;
    RunFrames(world, 2);
    EXPECT_TRUE(j.empty());
    o->SetActive(true);
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(j, (Journal{"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnEnable"}));
}

TEST(Lifecycle, ParentDeactivationReachesChildrenAndDisabledComponentsStayQuiet) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    world.time().SetFixedDeltaTime(1.0f);
    SceneObject* parent = world.CreateObject("P");
    SceneObject* child = world.CreateObject("C", parent);
    AddRecorder(child, j);
    RunFrames(world, 1);
    j.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    RunFrames(world, 1);
    EXPECT_EQ(j, (Journal{"C.OnDisable"}));
    j.clear();
    child->GetComponent<test::HookRecorder>()->SetEnabled(false);
    parent->SetActive(true);  // the component is disabled: no OnEnable, no Update
    RunFrames(world, 1);
    EXPECT_TRUE(j.empty());
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    world.time().SetFixedDeltaTime(1.0f);
    SceneObject* a = world.CreateObject("A");
    SceneObject* kid = world.CreateObject("Kid", a);
    AddRecorder(a, j);
    AddRecorder(kid, j);
    RunFrames(world, 1);
    j.clear();
    Ref<SceneObject> ra(a), rk(kid);
    a->GetComponent<test::HookRecorder>()->onUpdate = [&](test::HookRecorder& self) {
        self.world().Destroy(self.gameObject());
        EXPECT_TRUE(ra);  // still there until the frame ends
    };
    RunFrames(world, 1);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rk);
    // Once pending, an object gets no more hooks but its teardown.
    EXPECT_EQ(j, (Journal{"A.Update", "A.OnDisable", "Kid.OnDisable", "A.OnDestroy", "Kid.OnDestroy"}));
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST(Lifecycle, DestroyDuringIterationSkipsTheVictimAndKeepsOthers) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    world.time().SetFixedDeltaTime(1.0f);
    auto* a = AddRecorder(world.CreateObject("A"), j);
    AddRecorder(world.CreateObject("B"), j);
    AddRecorder(world.CreateObject("C"), j);
    RunFrames(world, 1);
    j.clear();
    a->onUpdate = [&](test::HookRecorder& self) { self.world().Destroy(self.world().Find("B")); };
    RunFrames(world, 1);
    EXPECT_EQ(Only(j, "B"), (Journal{"B.OnDisable", "B.OnDestroy"}));
    EXPECT_EQ(Only(j, "C"), (Journal{"C.Update", "C.LateUpdate"}));
}

TEST(Lifecycle, DelayedDestroyWaitsGameTime) {
    World world;
    SceneObject* a = world.CreateObject("A");
    Ref<SceneObject> ra(a);
    world.Destroy(a, 0.5f);
    RunFrames(world, 29);  // 0.483 s
    EXPECT_TRUE(ra);
    RunFrames(world, 2);
    EXPECT_FALSE(ra);
}

TEST(Lifecycle, OnDestroyMayDestroyMore) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    auto* a = AddRecorder(world.CreateObject("A"), j);
    AddRecorder(world.CreateObject("B"), j);
    a->onDestroy = [&](test::HookRecorder& self) { self.world().Destroy(self.world().Find("B")); };
    world.Destroy(a->gameObject());
    RunFrames(world, 1);
    EXPECT_EQ(world.objectCount(), 0u);
    EXPECT_EQ(Only(j, "B").back(), "B.OnDestroy");
}

TEST(Lifecycle, DestroyImmediateComponentEmptiesItsHandle) {
    Journal j;
    World world;
    SceneObject* a = world.CreateObject("A");
    auto* r = AddRecorder(a, j);
    Ref<test::HookRecorder> handle(r);
    world.DestroyImmediate(r);
    EXPECT_FALSE(handle);
    EXPECT_EQ(a->GetComponent<test::HookRecorder>(), nullptr);
    EXPECT_EQ(j.back(), "A.OnDestroy");
}

TEST(Lifecycle, FindSeesActiveObjectsOnlyAndPaths) {
    World world;
    SceneObject* root = world.CreateObject("Root");
    SceneObject* arm = world.CreateObject("Arm", root);
    world.CreateObject("Hand", arm);
    EXPECT_EQ(world.Find("Hand")->name(), "Hand");
    EXPECT_EQ(world.Find("Root/Arm/Hand")->name(), "Hand");
    // A path may start below the top level; a top-level object of the first name comes first.
    EXPECT_EQ(world.Find("Arm/Hand")->name(), "Hand");
    SceneObject* otherArm = world.CreateObject("Arm");
    SceneObject* otherHand = world.CreateObject("Hand", otherArm);
    EXPECT_EQ(world.Find("Arm/Hand"), otherHand);
    EXPECT_EQ(world.Find("Arm/Finger"), nullptr);
    world.DestroyImmediate(otherArm);
    arm->SetActive(false);
    EXPECT_EQ(world.Find("Hand"), nullptr);
    EXPECT_EQ(world.Find("Root/Arm/Hand"), nullptr);
    // Children of inactive objects are still found through their transform.
    EXPECT_NE(root->transform().Find("Arm/Hand"), nullptr);
}

TEST(Lifecycle, SendMessageReachesEveryComponentOfTheObject) {
    struct Listener : Component {
        int* hits = nullptr;
        bool OnMessage(std::string_view name, const std::any& arg) override {
            if (name != "Hit") return false;
            *hits += std::any_cast<int>(arg);
            return true;
        }
    };
    World world;
    int hits = 0;
    SceneObject* o = world.CreateObject("O");
    o->AddComponent<Listener>()->hits = &hits;
    o->AddComponent<Listener>()->hits = &hits;
    EXPECT_EQ(o->SendMessage("Hit", 5), 2);
    EXPECT_EQ(hits, 10);
    EXPECT_EQ(o->SendMessage("Unknown"), 0);
}

TEST(Lifecycle, AFailingHookIsLoggedAndTheFrameGoesOn) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    world.time().SetFixedDeltaTime(1.0f);
    auto* a = AddRecorder(world.CreateObject("A"), j);
    AddRecorder(world.CreateObject("B"), j);
    RunFrames(world, 1);
    j.clear();
    a->onUpdate = [](test::HookRecorder&) { throw std::runtime_error("boom"); };
    LogCapture log;
    RunFrames(world, 1);
    EXPECT_TRUE(log.Contains("[World] Update of Component on \"A\" failed: boom"));
    EXPECT_EQ(Only(j, "B"), (Journal{"B.Update", "B.LateUpdate"}));
}

// Components without hooks of their own are passed over; those left behind by a release keep
// theirs, however the component list was packed together.
TEST(Lifecycle, HooklessComponentsAndReleasesLeaveTheOthersUpdating) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    world.time().SetFixedDeltaTime(1.0f);
    // B's and D's recorders move into slots that held hook-less components.
    for (const char* name : {"A", "B", "C", "D"}) {
        SceneObject* o = world.CreateObject(name);
        if (name[0] == 'B' || name[0] == 'D') o->AddComponent<Component>();
        AddRecorder(o, j);
    }
    RunFrames(world, 2);
    world.Destroy(world.Find("A"));
    world.Destroy(world.Find("C"));
    RunFrames(world, 1);
    j.clear();
    world.CreateObject("E")->AddComponent<Component>();
    AddRecorder(world.Find("E"), j);
    RunFrames(world, 2);
    EXPECT_EQ(Only(j, "B"), (Journal{"B.Update", "B.LateUpdate", "B.Update", "B.LateUpdate"}));
    EXPECT_EQ(Only(j, "D"), (Journal{"D.Update", "D.LateUpdate", "D.Update", "D.LateUpdate"}));
    EXPECT_EQ(Only(j, "E"), (Journal{"E.Awake", "E.OnEnable", "E.Start", "E.Update", "E.LateUpdate", "E.Update", "E.LateUpdate"}));
}

// Recorders scattered among long runs of hook-less components, some switched off, one off
// before it ever started, one destroyed: exactly the live ones update, in creation order, and
// each switched back on takes up its place again.
TEST(Lifecycle, UpdatesReachOnlyLiveComponentsAmongManyHooklessOnes) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    world.time().SetFixedDeltaTime(1.0f);
    SceneObject* o17 = nullptr;
    for (int i = 0; i < 60; ++i) {
        SceneObject* o = world.CreateObject("O" + std::to_string(i));
        for (int k = 0; k < 3; ++k) o->AddComponent<Component>();
        if (i % 7 == 3) AddRecorder(o, j);
        if (i == 17) o17 = o;
    }
    // O17 never starts while off; O31 is switched off after starting; O45 goes away.
    o17->SetActive(false);
    RunFrames(world, 2);
    world.Find("O31")->GetComponent<HookRecorder>()->SetEnabled(false);
    world.Destroy(world.Find("O45"));
    RunFrames(world, 1);
    j.clear();
    RunFrames(world, 1);
    EXPECT_EQ(Only(j, "O"), (Journal{"O3.Update", "O10.Update", "O24.Update", "O38.Update", "O52.Update", "O59.Update",
                                      "O3.LateUpdate", "O10.LateUpdate", "O24.LateUpdate", "O38.LateUpdate",
                                      "O52.LateUpdate", "O59.LateUpdate"}));
    o17->SetActive(true);
    world.Find("O31")->GetComponent<HookRecorder>()->SetEnabled(true);
    RunFrames(world, 1);
    j.clear();
    RunFrames(world, 1);
    EXPECT_EQ(Only(j, "O"), (Journal{"O3.Update", "O10.Update", "O17.Update", "O24.Update", "O31.Update", "O38.Update",
                                      "O52.Update", "O59.Update", "O3.LateUpdate", "O10.LateUpdate", "O17.LateUpdate",
                                      "O24.LateUpdate", "O31.LateUpdate", "O38.LateUpdate", "O52.LateUpdate",
                                      "O59.LateUpdate"}));
}

}  // namespace
}  // namespace rv
