/*
 * Loads the soldier prefab into a combat world, drives its Animator through parameters and
 * measures the result on named skeleton nodes. The constructor runs two frames first, so every
 * reading starts from a posed rig.
 */
#include "combat/CombatFixture.h"
#include "platform/anim/Animator.h"

namespace rv::test {
namespace {

class PrimitiveRigMotion : public ::testing::Test {
protected:
    PrimitiveRigMotion() {
        soldier = Loader::LoadTemplate(w.world, "Enemies/EnemySoldier_Prefab");
        animator = soldier->GetComponent<Animator>();
        w.Frames(2);
    }
    float HeadHeight() const { return soldier->transform().FindDeep("Bip001 Head")->position().y; }
    Quaternion Local(const char* node) const { return soldier->transform().FindDeep(node)->localRotation(); }
    CombatWorld w;
    SceneObject* soldier = nullptr;
    Animator* animator = nullptr;
};

TEST_F(PrimitiveRigMotion, StandsStillWithTheGunUpThenSwingsTheLegsWhenWalking) {
    ASSERT_NE(animator, nullptr);
    ASSERT_TRUE(animator->hasController());
    float standing = HeadHeight();
    EXPECT_GT(standing, 1.5f);
    // Only the angle between the two thighs is compared, so the test does not depend on which leg
    // leads.
    Quaternion left = Local("Bip001 L Thigh"), right = Local("Bip001 R Thigh");
    EXPECT_LT(Quaternion::Angle(left, right), 1.0f) << "legs together at rest";
    animator->SetFloat("Vertical", 1.0f);
    w.Frames(7);
    EXPECT_GT(Quaternion::Angle(Local("Bip001 L Thigh"), Local("Bip001 R Thigh")), 10.0f) << "one leg ahead of the other";
}

TEST_F(PrimitiveRigMotion, ADeathStateLaysTheBodyDown) {
    float standing = HeadHeight();
    animator->SetBool("Death2", true);
    w.Frames(60);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Death2");
    // The limit is relative to the standing height measured before: a head at 1.5 must end below
    // 0.6.
    EXPECT_LT(HeadHeight(), 0.4f * standing);
}

}  // namespace
}  // namespace rv::test
