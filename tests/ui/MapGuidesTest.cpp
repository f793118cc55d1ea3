/*
 * Drives two on-screen guides, the blinking arrow and the vehicle hint, through simulated frames
 * and reads back what they show. Each test builds its own World, attaches the component under test
 * and lets RunSeconds step time, so expectations rest on elapsed seconds. The hint also depends on
 * the hero held in the static Scripts::hammer, which has to be set before frames run and reset
 * afterwards.
 */
#include <gtest/gtest.h>

#include "characters/Power.h"
#include "characters/Ravozi.h"
#include "combat/Explosive.h"
#include "combat/Weapon.h"
#include "core/Scripts.h"
#include "platform/app/FrameLoop.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"
#include "ui/ArrowColor.h"
#include "ui/Jiantou.h"

namespace rv {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

void RunSeconds(World& world, float seconds) {
    // Adding 0.5 rounds to the nearest frame, so 0.45 s runs 27 frames even if the float division
    // lands just under 27.
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) FrameLoop::RunFrame(world, kFrame);
}

TEST(ArrowColor, BlinksBetweenWhiteAndSeeThroughEveryHalfSecond) {
    World world;
    SceneObject* arrow = world.CreateObject("Arrow");
    Image* image = arrow->AddComponent<Image>();
    arrow->AddComponent<ArrowColor>();
    RunSeconds(world, 0.45f);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    // Time now totals 0.55 s, just past the first switch at 0.5 s; the next 0.5 s brings it to
    // 1.05 s, past the switch back to white.
    RunSeconds(world, 0.1f);
    EXPECT_NEAR(image->color.a, 0.412f, 1e-4);
    EXPECT_FLOAT_EQ(image->color.r, 1.0f);
    RunSeconds(world, 0.5f);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    // Switched off it stops blinking; switched on again it starts over.
    arrow->SetActive(false);
    RunSeconds(world, 2.0f);
    arrow->SetActive(true);
    RunSeconds(world, 0.55f);
    EXPECT_NEAR(image->color.a, 0.412f, 1e-4);
}

TEST(Jiantou, HidesItselfOnceTheFirstTimeTheHeroSitsInAVehicle) {
    World world;
    Ravozi* hero = world.CreateObject("Ravozi")->AddComponent<Ravozi>();
    hero->SetEnabled(false);
    Scripts::hammer = Ref<Component>(hero);
    SceneObject* guide = world.CreateObject("yinDao1");
    Jiantou* arrow = guide->AddComponent<Jiantou>();
    RunSeconds(world, 0.1f);
    EXPECT_TRUE(guide->activeSelf());
    hero->vehicleData.isInVehicle = true;
    RunSeconds(world, 0.05f);
    EXPECT_FALSE(guide->activeSelf());
    EXPECT_TRUE(arrow->done());
    // Shown again later (the HUD shows its groups), it stays.
    hero->vehicleData.isInVehicle = false;
    guide->SetActive(true);
    hero->vehicleData.isInVehicle = true;
    RunSeconds(world, 0.05f);
    EXPECT_TRUE(guide->activeSelf());
    // Scripts is static and outlives this World, so the hero must not stay registered for the next
    // test.
    Scripts::ResetToDefaults();
}

}  // namespace
}  // namespace rv
