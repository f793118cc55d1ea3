#pragma once
// Turns a source's 3D settings and its place relative to the listener into a gain, a stereo pan
// and a Doppler pitch factor. OpenAL has no 2D/3D blend, spread or per-source roll-off curve of
// the kind our sounds use, so we compute them ourselves and let OpenAL only pan and resample.
#include "platform/audio/AudioRolloffMode.h"
#include "platform/math/Vector3.h"

namespace rv {

struct SpatialSettings {
    float volume = 1.0f;
    bool mute = false;
    float spatialBlend = 0.0f;  // 0: flat 2D, 1: fully 3D
    float spread = 0.0f;        // degrees, 0..360
    float dopplerLevel = 1.0f;
    AudioRolloffMode rolloff = AudioRolloffMode::Logarithmic;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
};

struct SpatialResult {
    float gain = 1.0f;
    float pan = 0.0f;  // -1 left .. 1 right
    float dopplerFactor = 1.0f;
};

class SpatialMix {
public:
    static constexpr float kSpeedOfSound = 343.0f;

    // Attenuation by distance: 1 inside the minimum distance. Linear reaches 0 at the maximum
    // distance; logarithmic falls as min/d and holds its value beyond the maximum distance.
    static float DistanceGain(AudioRolloffMode mode, float distance, float minDistance, float maxDistance);

    // `relative` is the source position in the listener's own axes (+X right, +Z ahead);
    // velocities are world-space metres per second along the listener-to-source line.
    static SpatialResult Compute(const SpatialSettings& s, const Vector3& relative, float sourceSpeedAway,
                                 float listenerSpeedToward);
};

}  // namespace rv
