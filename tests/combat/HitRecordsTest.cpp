/*
 * Checks the starting values of HitData and ProjectileData and how a content entry is copied onto
 * the latter. FromEntry wraps one entry in a Projectiles section, parses it and passes the result
 * to ParseDictionaryToClass. Keys missing from the entry leave the struct's own defaults in place.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/HitData.h"
#include "core/ProjectileData.h"
#include "core/Dictionary.h"
#include "core/EntryError.h"
#include "core/GenericFunctionsScript.h"
#include "core/TextLoader.h"

namespace rv {
namespace {

ProjectileData FromEntry(const std::string& entry) {
    Dictionary d;
    TextLoader::LoadText("Projectiles_Begin\n  Shot [" + entry + "]\nProjectiles_End\n", d, "test.txt");
    ProjectileData data;
    GenericFunctionsScript::ParseDictionaryToClass(*d.Get("Projectiles").d()->Get("Shot").d(), data);
    return data;
}

TEST(HitRecords, FreshHitReportsNothingAtInfiniteDistance) {
    HitData hit;
    EXPECT_FALSE(hit.result);
    EXPECT_FALSE(hit.gameObject);
    EXPECT_TRUE(std::isinf(hit.distance));
    EXPECT_FALSE(hit.distance <= 1e30f);  // no range test ever passes
    EXPECT_EQ(hit.direction, Vector3::up());
}

TEST(HitRecords, EntryWithSpeedAndDamageLeavesTheRestAtDefaults) {
    ProjectileData d = FromEntry("#speed:300.0, #damage:12.5");
    EXPECT_FLOAT_EQ(d.speed, 300.0f);
    EXPECT_FLOAT_EQ(d.damage, 12.5f);
    EXPECT_FLOAT_EQ(d.strength, 1.0f);
    EXPECT_FLOAT_EQ(d.lifetime, 3.0f);
    EXPECT_EQ(d.sound, "None");
    EXPECT_EQ(d.trail, "None");
    EXPECT_EQ(d.explosion, "None");
    EXPECT_EQ(d.areaDamage, "None");
    EXPECT_EQ(d.prefab, "");
}

// The type follows from how the number is written: 300.0 fills the float field in the test above,
// while 300 is refused with an exception instead of being converted.
TEST(HitRecords, WholeNumberForAFloatKeyStopsTheCopy) {
    EXPECT_THROW(FromEntry("#speed:300, #damage:12.5"), EntryError);
}

}  // namespace
}  // namespace rv
