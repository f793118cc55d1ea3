/*
 * Compares the world's searches by type with a plain walk over the objects the fixture has made.
 * The first test runs a chain of changes to objects, components, parents and activity, and
 * compares all the search forms before and after each one. The second searches from inside a
 * destroy hook, while an object is being torn down.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "support/HookRecorder.h"

namespace rv {
namespace {

class Shape : public Component {};
class Box : public Shape {};
class Ball : public Shape {};
// Not a component: found by cross-cast, and its pointer differs from the component's.
class Tagged {
public:
    virtual ~Tagged() = default;
    int mark = 7;
};
// Must turn up in searches for Component, Shape, Ball, TaggedBall and Tagged alike.
class TaggedBall : public Ball, public Tagged {};

// Answers come from kept lists; each must equal a fresh walk over every object in creation order.
class FindObjectsOfTypeTest : public ::testing::Test {
protected:
    // Tests must create their objects through here: Walked visits only what is in created, and
    // takes that order as the expected one.
    SceneObject* Make(const char* name, SceneObject* parent = nullptr) {
        SceneObject* o = world.CreateObject(name, parent);
        created.emplace_back(o);
        return o;
    }
    template <typename T>
    std::vector<T*> Walked() {
        std::vector<T*> out;
        // A handle goes empty once its object is released, so dead objects drop out of the walk
        // without being removed from created.
        for (auto& ref : created)
            if (SceneObject* o = ref.get(); o && o->activeInHierarchy() && !o->isDestroyPending())
                for (T* t : o->GetComponents<T>()) out.push_back(t);
        return out;
    }
    template <typename T>
    void Expect(const std::string& when) {
        std::vector<T*> walked = Walked<T>();
        // Comparing vectors checks the order as well as the contents.
        EXPECT_EQ(world.FindObjectsOfType<T>(), walked) << when;
        EXPECT_EQ(world.FindObjectOfType<T>(), walked.empty() ? nullptr : walked.front()) << when;
        // The forms for every-frame callers give the same answer: into a kept list (which starts
        // with stale entries), read in place, and the first one a test accepts.
        std::vector<T*> kept(3, nullptr);
        world.FindObjectsOfType(kept);
        EXPECT_EQ(kept, walked) << when;
        std::vector<T*> viewed;
        for (T* t : world.ObjectsOfType<T>()) viewed.push_back(t);
        EXPECT_EQ(viewed, walked) << when;
        EXPECT_EQ(world.ObjectsOfType<T>().size(), walked.size()) << when;
        // Accepting only the last match forces the search past all earlier ones. With no matches,
        // last is null and the search must return null too.
        T* last = walked.empty() ? nullptr : walked.back();
        EXPECT_EQ(world.FindObjectOfType<T>([&](T* t) { return t == last; }), last) << when;
        EXPECT_EQ(world.FindObjectOfType<T>([](T*) { return false; }), nullptr) << when;
    }
    void ExpectAll(const std::string& when) {
        Expect<Component>(when);
        Expect<Shape>(when);
        Expect<Box>(when);
        Expect<Ball>(when);
        Expect<TaggedBall>(when);
        Expect<Tagged>(when);
        Expect<test::HookRecorder>(when);
    }

    // Declared before created, so the handles are destroyed first and the world after them.
    World world;
    std::vector<Ref<SceneObject>> created;
};

TEST_F(FindObjectsOfTypeTest, KeptAnswersFollowEveryChangeInCreationAndComponentOrder) {
    SceneObject* a = Make("A");
    SceneObject* b = Make("B");
    SceneObject* c = Make("C", b);
    SceneObject* d = Make("D", c);
    // Searching for Shape now gives A's Box, B's TaggedBall, C's Ball, C's Box and D's TaggedBall.
    // The Ball that the first change adds to A must come second, though it is the newest
    // component.
    a->AddComponent<Box>();
    b->AddComponent<TaggedBall>();
    c->AddComponent<Ball>();
    c->AddComponent<Box>();
    d->AddComponent<TaggedBall>();
    Component* doomed = nullptr;
    // The steps share one world and build on each other, so their order matters. D is moved from C
    // to B before C is destroyed, and so lives until B goes; E stays under C and dies with it. A
    // remains switched off from the move step until the last one.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"built", [] {}},
        {"a component added to an early object", [&] { a->AddComponent<Ball>(); }},
        {"a parent switched off", [&] { b->SetActive(false); }},
        {"a component added under an inactive parent", [&] { d->AddComponent<Box>(); }},
        {"an object created under an inactive parent", [&] { Make("E", c)->AddComponent<Box>(); }},
        {"the parent switched on again", [&] { b->SetActive(true); }},
        {"a child moved under an inactive parent", [&] {
             a->SetActive(false);
             d->transform().SetParent(&a->transform(), false);
         }},
        {"moved back under an active one", [&] { d->transform().SetParent(&b->transform(), false); }},
        {"a component destroyed (pending)", [&] {
             doomed = c->GetComponent<Ball>();
             world.Destroy(doomed);
         }},
        {"an object with a child destroyed (pending)", [&] { world.Destroy(c); }},
        {"released at the end of the frame", [&] { world.ReleaseDestroyed(); }},
        {"a component destroyed at once", [&] { world.DestroyImmediate(a->GetComponent<Box>()); }},
        {"an object destroyed at once", [&] { world.DestroyImmediate(b); }},
        {"a template built with its hooks held", [&] {
             // Part gets its component before Built does, yet Built's Box must be listed first,
             // since objects are ordered by creation.
             world.SuspendLifecycle();
             SceneObject* root = Make("Built");
             Make("Part", root)->AddComponent<TaggedBall>();
             root->AddComponent<Box>();
             world.ResumeLifecycle(root);
         }},
        {"everything switched on again", [&] { a->SetActive(true); }},
    };
    for (auto& [what, step] : steps) {
        ExpectAll(Str("before: ", what));  // the answer is kept here, then the step must drop it
        step();
        ExpectAll(what);
    }
    // The kept pointer of a cross-cast type is the adjusted one.
    for (Tagged* t : world.FindObjectsOfType<Tagged>()) EXPECT_EQ(t->mark, 7);
}

TEST_F(FindObjectsOfTypeTest, HooksSeeTheWorldAsItStandsWhileObjectsDie) {
    // This local is gone before the fixture's world is torn down. That works because the only
    // recorder sits on Dying, which is released within the test; one left on Keeper would outlive
    // its journal.
    test::Journal j;
    SceneObject* keeper = Make("Keeper");
    keeper->AddComponent<Box>();
    SceneObject* dying = Make("Dying");
    dying->AddComponent<Box>();
    auto* recorder = test::AddRecorder(dying, j);
    std::vector<Box*> seenAtDestroy;
    recorder->onDestroy = [&](test::HookRecorder&) {
        // Dying is already pending here, so its own Box must be missing and only Keeper's found.
        seenAtDestroy = world.FindObjectsOfType<Box>();
        // An object born in the hook, under the dying one, dies with it and leaves no trace.
        Make("Late", dying)->AddComponent<Box>();
        // The result is dropped on purpose: searching while Late exists gives the world a chance
        // to keep a list made at that moment, which the checks after the release would expose if
        // it were still used.
        world.FindObjectsOfType<Box>();
    };
    ExpectAll("before");
    // Destroy leaves the object pending; the hook runs during the release that follows.
    world.Destroy(dying);
    world.ReleaseDestroyed();
    EXPECT_EQ(seenAtDestroy, (std::vector<Box*>{keeper->GetComponent<Box>()}));
    ExpectAll("after");
    // Three Boxes were made, on Keeper, Dying and Late; Keeper's alone remains.
    EXPECT_EQ(world.FindObjectsOfType<Box>().size(), 1u);
}

}  // namespace
}  // namespace rv
