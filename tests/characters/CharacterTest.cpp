/*
 * Checks the Character base through a simple test character: its capsule and motor set-up, impact
 * names, movement, input blocking and animation helpers. In the physics step the controller's two
 * axes are turned by the character's yaw and passed to the motor as inputMoveDirection, with an
 * upward part of 1. A pause, death, a missing controller or blocked input stops that hand-over.
 * The tests tell a skipped step from one with a centred stick by that upward part, since a centred
 * stick still gives (0, 1, 0).
 */
#include "characters/CharacterInputController.h"
#include "characters/CharacterMotor.h"
#include "combat/CombatFixture.h"
#include "platform/anim/Animator.h"
#include "platform/physics/CharacterController.h"

namespace rv::test {
namespace {

// Holds the stick where the test puts it; counts resets.
class StickController : public CharacterInputController {
public:
    int resets = 0;
    void Reset() override {
        ++resets;
        // The axes are cleared here too, so a reset leaves the stick centred.
        horAxis = verAxis = 0.0f;
    }
};

class CharacterCore : public ::testing::Test {
protected:
    // Builds a character ready to walk at speed 10. Without a controller it stands for one that
    // nobody steers.
    CombatTestCharacter* Walker(const Vector3& at, float yaw = 0.0f, bool withController = true) {
        SceneObject* o = w.world.CreateObject("Walker");
        auto* c = o->AddComponent<CombatTestCharacter>();
        CharacterData data;
        data.speed = 10.0f;
        SpawnData spawn;
        spawn.position = at;
        spawn.rotation = Quaternion::Euler(0, yaw, 0);
        c->Initialize("EnemySoldier", CharacterManager::CONTROLLER::AI, data, spawn);
        // Attached after Initialize, so the test's stick is the controller the character ends up
        // with.
        if (withController) c->controller = o->AddComponent<StickController>();
        c->allowInput = true;
        return c;
    }
    // The cast is unchecked, so this is only for walkers that were made with a controller.
    StickController* Stick(Character* c) { return static_cast<StickController*>(c->controller.get()); }
    CombatWorld w;
};

TEST_F(CharacterCore, SetUpGivesTheWalkersCapsuleAndInstantMotor) {
    Character* c = Walker({1, 2, 3}, 90.0f);
    CharacterController* capsule = c->characterController.get();
    ASSERT_NE(capsule, nullptr);
    // Half the height is 0.925, so with its centre at 1.01 the capsule's lower end is 0.085 above
    // the character's origin.
    EXPECT_EQ(capsule->center, Vector3(0, 1.01f, 0));
    EXPECT_FLOAT_EQ(capsule->radius, 0.25f);
    EXPECT_FLOAT_EQ(capsule->height, 1.85f);
    EXPECT_FLOAT_EQ(capsule->slopeLimit, 90.0f);
    CharacterMotor* motor = c->characterMotor.get();
    ASSERT_NE(motor, nullptr);
    // So large that the wished speed is reached within one step: even 0.01 seconds would allow a
    // change of 10000.
    EXPECT_FLOAT_EQ(motor->movement.maxGroundAcceleration, 1000000.0f);
    EXPECT_FLOAT_EQ(motor->movement.maxForwardSpeed, 10.0f);
    EXPECT_FLOAT_EQ(motor->movement.maxBackwardsSpeed, 10.0f);
    EXPECT_FLOAT_EQ(motor->movement.gravity, 80.0f);
    EXPECT_FLOAT_EQ(motor->movement.maxFallSpeed, 40.0f);
    EXPECT_FLOAT_EQ(motor->jumping.baseHeight, 8.0f);
    EXPECT_FLOAT_EQ(motor->jumping.extraHeight, 0.0f);
    EXPECT_FALSE(motor->sliding.enabled);
    EXPECT_FALSE(motor->useFixedUpdate);
    EXPECT_TRUE(Vector3::Approximately(c->transform().position(), {1, 2, 3}));
    EXPECT_NEAR(c->transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(c->layerMask, 0xCEC01u);
    EXPECT_FALSE(c->hitData.result);
}

TEST(CharacterImpacts, NamedByTheDamageOfTheHit) {
    Character c;
    EXPECT_EQ(c.GetImpactType(0.5f), "EnemyHitSmall");
    // The upper bounds belong to the smaller class: exactly 1 is still small and exactly 5 still
    // medium. Once the character is dead, the damage no longer matters.
    EXPECT_EQ(c.GetImpactType(1.0f), "EnemyHitSmall");
    EXPECT_EQ(c.GetImpactType(1.01f), "EnemyHitMedium");
    EXPECT_EQ(c.GetImpactType(5.0f), "EnemyHitMedium");
    EXPECT_EQ(c.GetImpactType(5.01f), "EnemyHitLarge");
    c.characterData.playerDead = true;
    EXPECT_EQ(c.GetImpactType(0.5f), "EnemyDie");
    EXPECT_EQ(c.GetImpactType(50.0f), "EnemyDie");
}

TEST(CharacterMove, TheStickIsTurnedByTheYawAndKeepsItsUpwardOne) {
    // The arguments are yaw, horizontal axis and vertical axis. The axes keep their size, so half
    // a stick gives half the wish.
    EXPECT_TRUE(Vector3::Approximately(Character::MoveDirection(0, 0.5f, 0.25f), {0.5f, 1, 0.25f}));
    // Facing +X: forward on the stick is +X, right is -Z.
    EXPECT_TRUE(Vector3::Approximately(Character::MoveDirection(90, 1, 0), {0, 1, -1}));
    EXPECT_TRUE(Vector3::Approximately(Character::MoveDirection(90, 0, 1), {1, 1, 0}));
}

TEST_F(CharacterCore, ThePhysicsStepFeedsTheStickUnlessPausedStoppedDeadOrUncontrolled) {
    Character* c = Walker({0, 0, 0});
    Stick(c)->verAxis = 1.0f;
    w.Frames(1);
    EXPECT_TRUE(Vector3::Approximately(c->characterMotor->inputMoveDirection, {0, 1, 1}));

    // The stick is reversed so that a step which wrongly ran would show up as z = -1. It stays
    // reversed for the dead case as well.
    Stick(c)->verAxis = -1.0f;
    Data::pause = true;
    w.Frames(1);
    EXPECT_TRUE(Vector3::Approximately(c->characterMotor->inputMoveDirection, {0, 1, 1})) << "paused: untouched";
    Data::pause = false;

    c->characterData.playerDead = true;
    w.Frames(1);
    EXPECT_TRUE(Vector3::Approximately(c->characterMotor->inputMoveDirection, {0, 1, 1})) << "dead: untouched";

    Character* lone = Walker({5, 0, 0}, 0.0f, false);
    w.Frames(2);  // no controller: nothing read, nothing crashes
    // Zero in all three parts, the upward one included, shows that the wish was never written.
    EXPECT_EQ(lone->characterMotor->inputMoveDirection, Vector3::zero());
    // Switching input off and on has to work without a controller as well.
    lone->AllowInput(false);
    lone->AllowInput(true);
}

TEST_F(CharacterCore, AllowInputStopsTheMoveClearsTheWishesAndSwitchesTheController) {
    Character* c = Walker({0, 0, 0});
    Stick(c)->horAxis = 1.0f;
    w.Frames(1);
    c->AllowInput(false);
    EXPECT_FALSE(c->allowInput);
    // Cleared by the call itself, before another frame runs, so the motor does not go on with the
    // old wish.
    EXPECT_EQ(c->characterMotor->inputMoveDirection, Vector3::zero());
    EXPECT_EQ(Stick(c)->resets, 1);
    EXPECT_FALSE(c->controller->enabled());
    w.Frames(1);
    // The stick was centred by the reset, but feeding it would still write an upward 1. The zero
    // proves that the step was skipped.
    EXPECT_EQ(c->characterMotor->inputMoveDirection, Vector3::zero());
    c->AllowInput(true);
    EXPECT_TRUE(c->controller->enabled());
}

TEST_F(CharacterCore, TheUpwardPartOfTheMoveNeverLiftsAWalker) {
    // The move handed to the motor always carries an upward 1; on the ground and in the air the
    // walker must still only walk where the stick points.
    w.Wall("Floor", {0, -0.5f, 0}, {400, 1, 400});
    // The directions include a very light push and a diagonal, and the light push is where an
    // upward 1 would outweigh the rest of the wish most.
    for (Vector3 stick : {Vector3(0, 0, 0.1f), Vector3(0, 0, 1), Vector3(1, 0, 0), Vector3(-0.7f, 0, -0.7f)}) {
        Character* c = Walker({0, 3.0f, 0});  // dropped from 3 m: airborne first
        Stick(c)->horAxis = stick.x;
        Stick(c)->verAxis = stick.z;
        float highest = 0.0f;
        Vector3 start = c->transform().position();
        for (int k = 0; k < 60; ++k) {
            w.Frames(1);
            if (k > 0) highest = std::max(highest, c->transform().position().y - start.y);
        }
        EXPECT_LE(highest, 1e-3f) << "rose while holding the stick";
        Vector3 moved = c->transform().position() - start;
        // The fall from 3 m is taken out, leaving the distance walked. The lightest push moves at
        // 0.1 * 10 = 1 m/s, so it needs half a second to pass the limit.
        moved.y = 0;
        EXPECT_GT(moved.magnitude(), 0.5f);
        EXPECT_LT(Vector3::Angle(moved, stick), 1.0f);
        // Removed at once, so the next walker can start at the same place without touching this
        // one.
        w.world.DestroyImmediate(c->gameObject());
    }
}

TEST_F(CharacterCore, AnimationHelpersDriveTheAnimatorBoolsAndNoteTheDead) {
    SceneObject* o = w.world.CreateObject("Animated");
    auto* animator = o->AddComponent<Animator>();
    // The smallest controller that will do: one bool parameter for the helpers to switch and one
    // state to be in.
    animator->SetController(AnimatorController::Parse(
        R"({"parameters": [{"name": "Fire1", "type": "bool"}], "layers": [{"states": [{"name": "Idle"}]}]})", "test.json"));
    auto* c = o->AddComponent<CombatTestCharacter>();
    c->animator = animator;
    c->SetAnimation("Fire1");
    EXPECT_TRUE(animator->GetBool("Fire1"));
    c->ResetAnimation("Fire1");
    EXPECT_FALSE(animator->GetBool("Fire1"));
    c->characterData.playerDead = true;
    c->SetAnimation("Fire1");
    LogCapture log;
    Log::SetMinimumLevel(LogLevel::Debug);  // the note goes to the debug log
    // Sent as a message with an AnimationEvent, the way a clip's event arrives, instead of the
    // direct call with a name used above. Death adds a note to the log but must not block the
    // reset, or the bool could stay on.
    o->SendMessage("ResetAnimation", AnimationEvent{"ResetAnimation", "Fire1"});
    Log::SetMinimumLevel(LogLevel::Info);
    EXPECT_TRUE(log.Contains("[Character] I am already dead!"));
    EXPECT_FALSE(animator->GetBool("Fire1")) << "still reset";
}

}  // namespace
}  // namespace rv::test
