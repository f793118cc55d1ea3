/*
 * Keeps a list of keys sorted by time and samples it by finding the two keys around the asked time
 * and blending between them. The constructor, AddKey and RemoveKey each finish by recomputing
 * automatic tangents, since a key's slope depends on its neighbours. Evaluate relies on that
 * sorted order for its binary search and changes nothing.
 */
#include "platform/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace rv {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation interpolation)
    : keys_(std::move(keys)), interpolation_(interpolation) {
    // Validation comes before sorting because a NaN time would break the strict ordering that the
    // sort needs.
    for (const Keyframe& key : keys_) Validate(key);
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    ResolveAutoTangents();
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve({{timeStart, valueStart}, {timeEnd, valueEnd}}, CurveInterpolation::Linear);
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // The four-argument keys switch autoTangents off, so the zero slopes stay as given. From (0,
    // 0) to (2, 10), time 0.5 gives s = 0.25 and a value of 1.56, where a straight line gives 2.5.
    return AnimationCurve({{timeStart, valueStart, 0.0f, 0.0f}, {timeEnd, valueEnd, 0.0f, 0.0f}},
                          CurveInterpolation::Smooth);
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({{timeStart, value}, {timeEnd, value}}, CurveInterpolation::Linear);
}

void AnimationCurve::Validate(const Keyframe& key) {
    if (!std::isfinite(key.time) || !std::isfinite(key.value))
        throw std::invalid_argument("curve key needs a finite time and value, got time " + std::to_string(key.time) +
                                    " value " + std::to_string(key.value));
}

int AnimationCurve::AddKey(const Keyframe& key) {
    Validate(key);
    // The new key lands after existing keys of the same time: adding time 1 to times 0, 1, 2
    // returns index 2. The index is taken before the insert, which may invalidate the iterator.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float time, const Keyframe& k) { return time < k.time; });
    int index = static_cast<int>(at - keys_.begin());
    keys_.insert(at, key);
    ResolveAutoTangents();
    return index;
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) return;
    keys_.erase(keys_.begin() + index);
    ResolveAutoTangents();
}

// Runs whatever the interpolation is, so a linear curve switched to smooth later already has its
// tangents. Keys at times 0, 1, 3 with values 0, 1, 4 give the middle one a slope of 4 / 3.
void AnimationCurve::ResolveAutoTangents() {
    const int count = length();
    for (int i = 0; i < count; ++i) {
        Keyframe& key = keys_[i];
        if (!key.autoTangents) continue;
        float slope = 0.0f;
        if (i > 0 && i + 1 < count) {
            const Keyframe& before = keys_[i - 1];
            const Keyframe& after = keys_[i + 1];
            // The product is negative when the value turns round and zero when a neighbour is
            // equal; values 0, 5, 2 give 5 * -3 = -15, so that key stays flat.
            bool peakOrDip = (key.value - before.value) * (after.value - key.value) <= 0.0f;
            float span = after.time - before.time;
            if (!peakOrDip && span > 0.0f) slope = (after.value - before.value) / span;
        }
        key.inTangent = slope;
        key.outTangent = slope;
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // Written so that NaN falls into the first branch.
    if (!(time > keys_.front().time)) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The two early returns leave a time strictly between the end keys, so the search finds
    // neither begin nor end and next - 1 is valid.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    return EvaluateSegment(*(next - 1), *next, time);
}

float AnimationCurve::EvaluateSegment(const Keyframe& from, const Keyframe& to, float time) const {
    float span = to.time - from.time;
    if (span <= 0.0f) return to.value;
    float s = (time - from.time) / span;
    if (interpolation_ == CurveInterpolation::Linear) return from.value + (to.value - from.value) * s;
    // Checked only after the linear case, which ignores tangents. The step ends exactly at the
    // next key's time, because the search then picks the following segment.
    if (!std::isfinite(from.outTangent) || !std::isfinite(to.inTangent)) return from.value;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs from 0 to 1, so they are multiplied by
    // span to fit.
    return h00 * from.value + h10 * span * from.outTangent + h01 * to.value + h11 * span * to.inTangent;
}

}  // namespace rv
