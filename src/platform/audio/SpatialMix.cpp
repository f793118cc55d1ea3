/*
 * Computes the three mix values from plain inputs and keeps no state. The spatial blend scales
 * each 3D effect, so at 0 only volume and mute count.
 */
#include "platform/audio/SpatialMix.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace rv {

float SpatialMix::DistanceGain(AudioRolloffMode mode, float distance, float minDistance, float maxDistance) {
    // A positive minimum and a maximum no smaller than it keep the divisions below valid.
    minDistance = std::max(minDistance, 0.0001f);
    maxDistance = std::max(maxDistance, minDistance);
    if (distance <= minDistance) return 1.0f;
    if (mode == AudioRolloffMode::Linear) {
        if (maxDistance <= minDistance) return 0.0f;
        return Mathf::Clamp01(1.0f - (distance - minDistance) / (maxDistance - minDistance));
    }
    // With a minimum of 2 and a distance of 8 the gain is 0.25.
    return minDistance / std::min(distance, maxDistance);
}

SpatialResult SpatialMix::Compute(const SpatialSettings& s, const Vector3& relative, float sourceSpeedAway,
                                  float listenerSpeedToward) {
    SpatialResult r;
    const float blend = Mathf::Clamp01(s.spatialBlend);
    const float distance = relative.magnitude();
    const float distanceGain = DistanceGain(s.rolloff, distance, s.minDistance, s.maxDistance);
    r.gain = s.mute ? 0.0f : std::max(0.0f, s.volume) * Mathf::Lerp(1.0f, distanceGain, blend);

    // A source on the listener has no direction: keep it centred rather than jump sides.
    float pan = distance > 1e-4f ? relative.x / distance : 0.0f;
    // Spread widens the image: 0 keeps full panning, 180 centres it, 360 mirrors it.
    pan *= std::cos(Mathf::Clamp(s.spread, 0.0f, 360.0f) * 0.5f * Mathf::Deg2Rad);
    r.pan = Mathf::Clamp(pan * blend, -1.0f, 1.0f);

    const float level = std::max(0.0f, s.dopplerLevel) * blend;
    if (level > 0.0f) {
        // Capping speeds at half the speed of sound keeps the divisor at 171.5 or more.
        const float limit = kSpeedOfSound * 0.5f;
        const float vs = Mathf::Clamp(sourceSpeedAway, -limit, limit);
        const float vl = Mathf::Clamp(listenerSpeedToward, -limit, limit);
        const float factor = (kSpeedOfSound + vl) / (kSpeedOfSound + vs);
        // A source receding at 34.3 m/s gives 343 / 377.3, about 0.91; a level of 2 doubles the
        // shift to about 0.82.
        r.dopplerFactor = Mathf::Clamp(1.0f + level * (factor - 1.0f), 0.5f, 2.0f);
    }
    return r;
}

}  // namespace rv
