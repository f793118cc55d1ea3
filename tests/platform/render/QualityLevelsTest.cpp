/*
 * Checks that the named quality levels exist and that a cheaper one never asks for more than a
 * dearer one. Levels are looked up by name and compared in neighbouring pairs, from Fastest
 * through Simple to Fantastic, for the plain and the WebGL names alike.
 */
#include <gtest/gtest.h>

#include "platform/render/QualityLevels.h"

namespace rv {
namespace {

// Pixels drawn, shadow texels and particles: each level costs no more than the next one up.
void ExpectNoDearer(const RenderQuality& cheap, const RenderQuality& dear) {
    EXPECT_LE(cheap.shadowMapSize, dear.shadowMapSize);
    EXPECT_LE(cheap.clampedRenderScale(), dear.clampedRenderScale());
    EXPECT_LE(cheap.postProcessing, dear.postProcessing);
    // A negative budget is treated as no limit, so there is nothing to compare the cheaper level
    // with.
    if (dear.particleBudget >= 0) {
        EXPECT_LE(cheap.particleBudget, dear.particleBudget);
    }
    for (int layer = 0; layer < RenderQuality::kLayers; ++layer) {
        const float c = cheap.CapDistance(layer, 0.0f), d = dear.CapDistance(layer, 0.0f);
        // A cap of 0 means the layer is not cut at all, which is dearer than any distance. So
        // where the dearer level has a cap the cheaper one needs one too, while 75 against 0 is in
        // order.
        if (d > 0.0f) {
            EXPECT_GT(c, 0.0f) << layer;
        }
        if (c > 0.0f && d > 0.0f) {
            EXPECT_LE(c, d) << layer;
        }
    }
}

TEST(QualityLevels, EveryNamedLevelExistsAndStepsUpInCost) {
    for (const std::string& name : QualityLevels::Names()) EXPECT_TRUE(QualityLevels::Find(name).has_value()) << name;
    for (const char* prefix : {"", "WebGL"}) {
        const auto fastest = QualityLevels::Find(std::string(prefix) + "Fastest");
        const auto simple = QualityLevels::Find(std::string(prefix) + "Simple");
        const auto fantastic = QualityLevels::Find(std::string(prefix) + "Fantastic");
        ExpectNoDearer(*fastest, *simple);
        ExpectNoDearer(*simple, *fantastic);
    }
    const RenderQuality fastest = *QualityLevels::Find("Fastest");
    const RenderQuality fantastic = *QualityLevels::Find("Fantastic");
    EXPECT_EQ(fastest.shadowMapSize, 0);
    EXPECT_FALSE(fastest.postProcessing);
    EXPECT_TRUE(fantastic.postProcessing);
    EXPECT_LT(fastest.renderScale, fantastic.renderScale);
    // The people and props of layer 16 thin out at 75 m on the cheapest level, never on the finest.
    EXPECT_EQ(fastest.CapDistance(16, 0.0f), 75.0f);
    EXPECT_EQ(fantastic.CapDistance(16, 0.0f), 0.0f);
}

TEST(QualityLevels, ANameOutsideTheListIsNone) {
    // Lookup is exact: a different case, a trailing space or the prefix alone finds nothing.
    for (const char* name : {"", "fastest", "Good", "WebGL", "Fantastic "}) EXPECT_FALSE(QualityLevels::Find(name)) << name;
}

}  // namespace
}  // namespace rv
