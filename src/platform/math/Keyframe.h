#pragma once
// One key of an AnimationCurve: a value at a time, with the slopes the curve leaves and enters it by.
namespace rv {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    // Slopes (value per second) arriving at and leaving this key; used by smooth curves only.
    // An infinite tangent holds the previous value until the next key (a step).
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    // When set, the curve works out both tangents from the neighbouring keys.
    bool autoTangents = true;

    constexpr Keyframe() = default;
    constexpr Keyframe(float aTime, float aValue) : time(aTime), value(aValue) {}
    constexpr Keyframe(float aTime, float aValue, float anInTangent, float anOutTangent)
        : time(aTime), value(aValue), inTangent(anInTangent), outTangent(anOutTangent), autoTangents(false) {}
};

}  // namespace rv
