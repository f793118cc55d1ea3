#include "platform/core/Random.h"

namespace rv {

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::Seed(uint64_t seed) {
    seed_ = seed;
    uint64_t x = seed;
    state_[0] = SplitMix(x);
    state_[1] = SplitMix(x);
}

uint64_t Random::Next() {
    // xorshift128+
    uint64_t s1 = state_[0];
    const uint64_t s0 = state_[1];
    state_[0] = s0;
    s1 ^= s1 << 23;
    state_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return state_[1] + s0;
}

float Random::Value() {
    if (script_) {
        float v = script_();
        return v < 0.0f ? 0.0f : (v >= 1.0f ? 0.99999994f : v);
    }
    return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f);
}

int Random::Range(int a, int b) {
    if (a == b) return a;
    if (b < a) std::swap(a, b);
    int64_t span = static_cast<int64_t>(b) - a;
    int64_t pick = static_cast<int64_t>(Value() * static_cast<float>(span));
    if (pick >= span) pick = span - 1;
    return static_cast<int>(a + pick);
}

float Random::Range(float a, float b) { return a + (b - a) * Value(); }

// Direct constructions rather than rejection loops: each takes a fixed number of draws, so a
// scripted source can never trap them in an endless loop.
Vector3 Random::OnUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float angle = Value() * 2.0f * Mathf::PI;
    float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {ring * std::cos(angle), ring * std::sin(angle), z};
}

Vector3 Random::InsideUnitSphere() {
    Vector3 direction = OnUnitSphere();
    // The cube root spreads points evenly through the volume instead of crowding the centre.
    return direction * std::cbrt(Value());
}

Vector2 Random::InsideUnitCircle() {
    float radius = std::sqrt(Value());
    float angle = Value() * 2.0f * Mathf::PI;
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

void Random::InsideUnitCircle(float& x, float& y) {
    Vector2 p = InsideUnitCircle();
    x = p.x;
    y = p.y;
}

Quaternion Random::Rotation() {
    // Uniform over rotations (Shoemake).
    float u1 = Value(), u2 = Value() * 2.0f * Mathf::PI, u3 = Value() * 2.0f * Mathf::PI;
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return Quaternion{a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)}.normalized();
}

}  // namespace rv
