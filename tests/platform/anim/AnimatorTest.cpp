/*
 * Runs a small soldier state machine through world frames and checks which state it reaches and
 * which events it sends. The fixture puts an event catcher and an animator on one object, and
 * SetUp gives the animator its parsed controller before each test body. Tests then set parameters
 * or call Play, advance frames, and read back the state name and the caught events. The last test
 * needs no world: it hands broken JSON straight to the parser and checks the error text.
 */
#include <gtest/gtest.h>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "support/FrameRunner.h"

namespace rv {
namespace {

// Event times are fractions of the state's length, not seconds: the Footstep at 0.5 in the 0.5 s
// Run state falls 0.25 s after entry.
const char* kSoldier = R"({
  "parameters": [
    {"name": "Speed", "type": "float"}, {"name": "Fire", "type": "trigger"},
    {"name": "Dead", "type": "bool"}, {"name": "Weapon", "type": "int", "default": 1}
  ],
  "layers": [{
    "name": "Base", "default": "Idle",
    "states": [
      {"name": "Idle", "length": 2.0, "loop": true},
      {"name": "Run", "length": 0.5, "loop": true,
       "events": [{"time": 0.0, "function": "Footstep", "int": 1}, {"time": 0.5, "function": "Footstep", "int": 2}]},
      {"name": "Shoot", "length": 0.25},
      {"name": "Die", "length": 1.0, "events": [{"time": 1.0, "function": "DeathDone"}]}
    ],
    "transitions": [
      {"from": "Any", "to": "Die", "conditions": [{"parameter": "Dead"}], "duration": 0.0},
      {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 0.1}]},
      {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Speed", "mode": "less", "threshold": 0.1}]},
      {"from": "Idle", "to": "Shoot", "conditions": [{"parameter": "Fire"}], "duration": 0.0},
      {"from": "Shoot", "to": "Idle", "exitTime": 1.0, "duration": 0.05}
    ]
  }]
})";

// Stores each animation event as "name:int". An event whose JSON gives no "int" is stored with 0,
// which is why the tests expect "DeathDone:0".
struct EventCatcher : Component {
    std::vector<std::string> got;
    bool OnMessage(std::string_view name, const std::any& arg) override {
        // The pointer form of any_cast gives null on a type mismatch instead of throwing, so other
        // messages are turned down and not recorded.
        auto* e = std::any_cast<AnimationEvent>(&arg);
        if (!e) return false;
        got.push_back(std::string(name) + ":" + std::to_string(e->intParameter));
        return true;
    }
};

// Members are initialised in the order written, so the world must stay first and the body must
// come before the components added to it.
struct AnimFixture : ::testing::Test {
    World world;
    AnimationSystem* system = world.AddSystem<AnimationSystem>();
    SceneObject* body = world.CreateObject("Soldier");
    EventCatcher* catcher = body->AddComponent<EventCatcher>();
    Animator* anim = body->AddComponent<Animator>();
    void SetUp() override { anim->SetController(AnimatorController::Parse(kSoldier, "Animation/Soldier.json")); }
    std::string State() const { return anim->GetCurrentAnimatorStateInfo(0).name; }
};

TEST_F(AnimFixture, TransitionsFollowParameters) {
    EXPECT_EQ(State(), "Idle");
    anim->SetFloat("Speed", 1.0f);
    test::RunFrames(world, 1);
    EXPECT_EQ(State(), "Run");
    // The current state is already Run while the blend from Idle is still in progress, so State()
    // alone does not tell that a transition has finished.
    EXPECT_TRUE(anim->IsInTransition(0));
    anim->SetFloat("Speed", 0.0f);
    test::RunFrames(world, 1);
    EXPECT_EQ(State(), "Idle");
    // Nothing sets Weapon, so the 1 comes from its "default" in the JSON.
    EXPECT_EQ(anim->GetInteger("Weapon"), 1);
}

TEST_F(AnimFixture, TriggersAreConsumedAndExitTimeReturns) {
    anim->SetTrigger("Fire");
    test::RunFrames(world, 1);
    EXPECT_EQ(State(), "Shoot");
    // With the frame above this makes 15 frames of 1/60 s, the full length of Shoot. The exit at
    // 1.0 has not been taken yet; the two frames that follow leave room for it.
    test::RunFrames(world, 14);  // 0.25 s
    EXPECT_EQ(State(), "Shoot");
    test::RunFrames(world, 2);
    EXPECT_EQ(State(), "Idle");
    // Fire is the only condition from Idle to Shoot, so a trigger that stayed set would bring
    // Shoot back within these frames.
    test::RunFrames(world, 5);
    EXPECT_EQ(State(), "Idle");  // the trigger was used up
}

TEST_F(AnimFixture, LoopingEventsFireEveryCycleAndEndEventsOnce) {
    anim->SetFloat("Speed", 1.0f);  // or Run falls straight back to Idle
    anim->Play("Run");
    test::RunFrames(world, 60);  // 1 s = two cycles of 0.5 s: events at 0, .25, .5, .75, 1.0
    // The fifth entry belongs to the start of the third cycle, so the wrap at exactly 1.0 s has to
    // count as reached.
    EXPECT_EQ(catcher->got, (std::vector<std::string>{"Footstep:1", "Footstep:2", "Footstep:1", "Footstep:2", "Footstep:1"}));
    catcher->got.clear();
    // Dead stays true for all 120 frames, so the transition from Any must not keep restarting Die.
    // Die lasts 1 s and does not loop: its end event comes once and its normalised time stays at
    // 1.
    anim->SetBool("Dead", true);
    test::RunFrames(world, 120);
    EXPECT_EQ(State(), "Die");
    EXPECT_EQ(catcher->got, (std::vector<std::string>{"DeathDone:0"}));
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
}

TEST_F(AnimFixture, PausedTimeFreezesUnlessUnscaled) {
    anim->SetFloat("Speed", 1.0f);  // or Run falls straight back to Idle
    anim->Play("Run");
    world.time().SetTimeScale(0.0f);
    test::RunFrames(world, 30);
    EXPECT_TRUE(catcher->got.size() <= 1);  // only the entry event
    anim->unscaledTime = true;
    // Half a second of unscaled time passes the events at 0.25 s and 0.5 s, which together with
    // the entry event makes three.
    test::RunFrames(world, 30);
    EXPECT_GE(catcher->got.size(), 3u);
}

TEST_F(AnimFixture, UnknownNamesWarnOnce) {
    LogCapture log;
    anim->SetFloat("Nope", 1.0f);
    // The second call with the same unknown name must stay silent, since the count below is
    // exactly 1.
    anim->SetFloat("Nope", 2.0f);
    // Speed exists, but as a float, so a lookup must match the type as well as the name.
    anim->SetBool("Speed", true);  // wrong type
    anim->Play("Dance");
    EXPECT_EQ(log.Count("no float parameter \"Nope\""), 1);
    EXPECT_EQ(log.Count("no bool parameter \"Speed\""), 1);
    EXPECT_EQ(log.Count("no state \"Dance\""), 1);
    EXPECT_EQ(State(), "Idle");
}

TEST(AnimatorController, BadContentNamesFileAndPointer) {
    struct Case {
        const char* json;
        const char* fragment;
    };
    // Each document breaks one rule and is otherwise complete enough to reach it. The third one,
    // for example, does define state B, so the complaint is about parameter X and not about the
    // target. Indexes in the pointers count from 0.
    for (const Case& c : std::vector<Case>{
             {R"({"layers": []})", "/layers: an animator needs at least one layer"},
             {R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"to": "B", "exitTime": 1}]}]})",
              "/layers/0/transitions/0/to: no state \"B\""},
             {R"({"layers": [{"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"to": "B", "conditions": [{"parameter": "X"}]}]}]})",
              "/layers/0/transitions/0/conditions/0/parameter: no parameter \"X\""},
             {R"({"layers": [{"states": [{"name": "A", "lenght": 2}]}]})", "/layers/0/states/0/lenght: unknown member"},
             {R"({"parameters": [{"name": "P", "type": "vector"}], "layers": [{"states": [{"name": "A"}]}]})",
              "/parameters/0/type: unknown parameter type \"vector\""},
             {R"({"layers": [{"states": [{"name": "A", "events": [{"time": 2, "function": "F"}]}]}]})",
              "/layers/0/states/0/events/0/time: event times are normalised"},
         }) {
        try {
            AnimatorController::Parse(c.json, "Animation/Bad.json");
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const ContentError& e) {
            // File name and pointer are searched for as one string, so they must stand next to
            // each other in the message.
            EXPECT_NE(std::string(e.what()).find(std::string("Animation/Bad.json: ") + c.fragment), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace rv
