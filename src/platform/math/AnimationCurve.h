#pragma once
// A value over time through keyframes, for fall-off, recoil, fades and tuning tables. Linear curves
// join keys with straight lines; smooth curves use cubic Hermite segments. Before the first key and
// after the last the curve holds that key's value.
#include <vector>

#include "platform/math/Keyframe.h"

namespace rv {

enum class CurveInterpolation { Linear, Smooth };

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys may come in any order; they are sorted by time (keys at equal times keep their order).
    // Throws std::invalid_argument for a key with a non-finite time or value.
    explicit AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation interpolation = CurveInterpolation::Smooth);

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Smooth with flat ends: starts and stops gently.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // An empty curve evaluates to 0; a NaN time reads as the first key.
    float Evaluate(float time) const;

    // Inserts in time order and returns the new key's index. Same validation as the constructor.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    // Out-of-range indices are ignored.
    void RemoveKey(int index);

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    CurveInterpolation interpolation() const { return interpolation_; }
    void SetInterpolation(CurveInterpolation interpolation) { interpolation_ = interpolation; }

private:
    static void Validate(const Keyframe& key);
    // Fills the tangents of auto keys. End keys get flat tangents; an inner key gets the slope
    // between its neighbours, or flat when it is a peak or a dip so the curve does not overshoot it.
    void ResolveAutoTangents();
    float EvaluateSegment(const Keyframe& from, const Keyframe& to, float time) const;

    std::vector<Keyframe> keys_;
    CurveInterpolation interpolation_ = CurveInterpolation::Smooth;
};

}  // namespace rv
