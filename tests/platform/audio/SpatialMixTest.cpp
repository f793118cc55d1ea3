/*
 * Checks the distance, pan and Doppler arithmetic with plain numbers, without a world or an audio
 * device. Expected values come from a near distance of 5 and a far distance of 50.
 */
#include "platform/audio/SpatialMix.h"

#include <gtest/gtest.h>

namespace rv {
namespace {

TEST(SpatialMix, DistanceGainFollowsTheRolloffCurve) {
    // Linear falls from 1 at distance 5 to 0 at 50. Logarithmic is the near distance over the
    // actual one, so 10 gives 5 / 10 = 0.5, and it stops falling at 50, which is why 500 still
    // gives 0.1.
    struct Case {
        AudioRolloffMode mode;
        float distance, expected;
    } cases[] = {
        {AudioRolloffMode::Linear, 0.0f, 1.0f},       {AudioRolloffMode::Linear, 5.0f, 1.0f},
        {AudioRolloffMode::Linear, 27.5f, 0.5f},      {AudioRolloffMode::Linear, 50.0f, 0.0f},
        {AudioRolloffMode::Linear, 80.0f, 0.0f},      {AudioRolloffMode::Logarithmic, 5.0f, 1.0f},
        {AudioRolloffMode::Logarithmic, 10.0f, 0.5f}, {AudioRolloffMode::Logarithmic, 50.0f, 0.1f},
        {AudioRolloffMode::Logarithmic, 500.0f, 0.1f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SpatialMix::DistanceGain(c.mode, c.distance, 5.0f, 50.0f), c.expected, 1e-5f) << c.distance;
}

TEST(SpatialMix, BlendSpreadAndMuteShapeGainAndPan) {
    SpatialSettings s;
    s.rolloff = AudioRolloffMode::Linear;
    s.minDistance = 5;
    s.maxDistance = 50;
    const Vector3 right{27.5f, 0, 0};

    s.spatialBlend = 1;
    // The source is directly to the right, hence full pan, and 27.5 is halfway down the linear
    // curve.
    SpatialResult full = SpatialMix::Compute(s, right, 0, 0);
    EXPECT_NEAR(full.gain, 0.5f, 1e-5f);
    EXPECT_NEAR(full.pan, 1.0f, 1e-5f);

    s.spatialBlend = 0;  // flat: distance and side do not matter
    SpatialResult flat = SpatialMix::Compute(s, right, 0, 0);
    EXPECT_NEAR(flat.gain, 1.0f, 1e-5f);
    EXPECT_NEAR(flat.pan, 0.0f, 1e-5f);

    s.spatialBlend = 1;
    s.spread = 180;  // spread wide: heard from everywhere
    EXPECT_NEAR(SpatialMix::Compute(s, right, 0, 0).pan, 0.0f, 1e-5f);

    // Spread goes back to 0 so that mute is the only change from the first case.
    s.spread = 0;
    s.mute = true;
    EXPECT_EQ(SpatialMix::Compute(s, right, 0, 0).gain, 0.0f);
}

TEST(SpatialMix, DopplerRaisesApproachingAndLowersReceding) {
    SpatialSettings s;
    s.spatialBlend = 1;
    // The third argument is a signed speed: negative means coming closer and raises the factor,
    // positive means moving away.
    EXPECT_GT(SpatialMix::Compute(s, {0, 0, 10}, -30.0f, 0).dopplerFactor, 1.05f);
    EXPECT_LT(SpatialMix::Compute(s, {0, 0, 10}, 30.0f, 0).dopplerFactor, 0.95f);
    s.dopplerLevel = 0;
    EXPECT_EQ(SpatialMix::Compute(s, {0, 0, 10}, 30.0f, 0).dopplerFactor, 1.0f);
}

}  // namespace
}  // namespace rv
