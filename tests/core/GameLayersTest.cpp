/*
 * Pins the number behind each layer name and the bit masks built from sets of names, so that a
 * renumbered layer fails here and not as a ray that misses its target.
 */
#include <gtest/gtest.h>

#include "core/GameLayers.h"
#include "platform/scene/Layers.h"

namespace rv {
namespace {

TEST(GameLayers, NamesTheLayersTheRulesCastAgainst) {
    GameLayers::Apply();
    struct Case {
        const char* name;
        int layer;
    };
    for (Case c : {Case{"Default", 0}, Case{"Ignore Raycast", 2}, Case{"Ravozi", 10}, Case{"Enemies", 11}, Case{"Projectiles", 12},
                   Case{"Destructibles", 13}, Case{"Buildings", 14}, Case{"Vehicles", 15}, Case{"NPC", 18}, Case{"NPCGood", 19}})
        EXPECT_EQ(Layers::NameToLayer(c.name), c.layer) << c.name;
    // Bit n stands for layer n: 0xC0000 is 18 and 19, 0xE000 is 13 to 15, 0xC00 is 10 and 11, and
    // 1 is layer 0. Bit 12, Projectiles, stays clear.
    EXPECT_EQ(Layers::GetMask({"Default", "Ravozi", "Enemies", "Destructibles", "Buildings", "Vehicles", "NPC", "NPCGood"}), 0xCEC01u);
    EXPECT_EQ(Layers::GetMask({"Buildings", "Vehicles"}), 0xC000u);
    // 24577 is 16384 + 8192 + 1, the bits of layers 14, 13 and 0.
    EXPECT_EQ(Layers::GetMask({"Default", "Destructibles", "Buildings"}), 24577u);
    EXPECT_EQ(Layers::GetMask({"Default", "Ravozi", "Destructibles", "Buildings", "Vehicles"}), 0xE401u);
    EXPECT_EQ(Layers::GetMask({"Default", "Destructibles"}), 8193u);
    EXPECT_FALSE(Layers::InMask(GameLayers::Projectiles, GameLayers::kProjectileMask)) << "shots never hit shots";
}

}  // namespace
}  // namespace rv
