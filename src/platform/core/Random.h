#pragma once
// The one seeded random source. Every random choice in a run comes from here, so the same seed and
// input replay the same game. Tests inject their own seed or a scripted sequence.
#include <cstdint>
#include <functional>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"

namespace rv {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t seed() const { return seed_; }

    // In [0, 1).
    float Value();
    // Integers in [a, b); Range(a, a) is a.
    int Range(int a, int b);
    // Floats in [a, b].
    float Range(float a, float b);
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();
    Vector2 InsideUnitCircle();
    void InsideUnitCircle(float& x, float& y);
    Quaternion Rotation();

    // A digest of where the generator stands (replays compare it).
    uint64_t StateDigest() const { return state_[0] * 0x9E3779B97F4A7C15ull ^ state_[1]; }

    // Replaces the generator's floats with a scripted source (tests); nullptr restores it.
    void SetScript(std::function<float()> script) { script_ = std::move(script); }

private:
    uint64_t Next();
    uint64_t seed_ = 1;
    uint64_t state_[2] = {};
    std::function<float()> script_;
};

}  // namespace rv
