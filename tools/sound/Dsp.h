#pragma once
// Small signal-processing pieces the sound generator builds every sound from: a seeded noise
// source, filters, envelopes and helpers over float sample buffers. Header-only: each tool is a
// single executable.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace rv::sound {

class Dsp {
public:
    static constexpr float kPi = 3.14159265358979f;
    static constexpr float kTwoPi = 2.0f * kPi;

    // Deterministic noise and choices: the same seed gives the same sound on every machine.
    class Rng {
    public:
        explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) { Next(); }
        uint64_t Next() {
            state_ ^= state_ << 13;
            state_ ^= state_ >> 7;
            state_ ^= state_ << 17;
            return state_;
        }
        float Uniform() { return static_cast<float>((Next() >> 40) & 0xFFFFFF) / 16777216.0f; }  // [0,1)
        float Signed() { return Uniform() * 2.0f - 1.0f; }
        float Range(float a, float b) { return a + (b - a) * Uniform(); }
        int Int(int a, int b) { return a + static_cast<int>(Uniform() * static_cast<float>(b - a)); }  // [a,b)

    private:
        uint64_t state_;
    };

    // Two-pole state-variable filter (Chamberlin, oversampled twice for stability up to ~fs/4).
    class Svf {
    public:
        void Set(float cutoffHz, float q, float sampleRate) {
            const float fc = std::clamp(cutoffHz, 10.0f, sampleRate * 0.24f);
            f_ = 2.0f * std::sin(kPi * fc / (2.0f * sampleRate));
            damp_ = 1.0f / std::max(0.5f, q);
        }
        float Low(float x) { Run(x); return low_; }
        float High(float x) { Run(x); return high_; }
        float Band(float x) { Run(x); return band_; }
        void Reset() { low_ = band_ = high_ = 0.0f; }

    private:
        void Run(float x) {
            for (int k = 0; k < 2; ++k) {
                low_ += f_ * band_;
                high_ = x - low_ - damp_ * band_;
                band_ += f_ * high_;
            }
        }
        float f_ = 0.1f, damp_ = 1.0f, low_ = 0.0f, band_ = 0.0f, high_ = 0.0f;
    };

    // One-pole low-pass smoother.
    class OnePole {
    public:
        void Set(float cutoffHz, float sampleRate) { a_ = 1.0f - std::exp(-kTwoPi * cutoffHz / sampleRate); }
        float Low(float x) { return y_ += a_ * (x - y_); }
        float High(float x) { return x - Low(x); }

    private:
        float a_ = 0.5f, y_ = 0.0f;
    };

    // Exponential decay that falls by 60 dB over `t60` seconds.
    static float Decay(float t, float t60) { return t < 0.0f ? 0.0f : std::exp(-6.9078f * t / std::max(1e-4f, t60)); }
    // Attack ramp then exponential decay.
    static float Hit(float t, float attack, float t60) {
        if (t < 0.0f) return 0.0f;
        if (t < attack) return t / attack;
        return Decay(t - attack, t60);
    }
    // Attack, hold at 1, then release; zero outside.
    static float Gate(float t, float attack, float hold, float release) {
        if (t < 0.0f) return 0.0f;
        if (t < attack) return t / attack;
        if (t < attack + hold) return 1.0f;
        const float r = (t - attack - hold) / std::max(1e-4f, release);
        return r >= 1.0f ? 0.0f : (1.0f - r) * (1.0f - r);
    }
    static float SoftClip(float x) { return std::tanh(x); }
    static float MidiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }
    static float DbToGain(float db) { return std::pow(10.0f, db / 20.0f); }

    // Band-limited-ish sawtooth and square from a phase in [0,1) (polyBLEP corrected).
    static float PolyBlep(float t, float dt) {
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0f;
        }
        if (t > 1.0f - dt) {
            t = (t - 1.0f) / dt;
            return t * t + t + t + 1.0f;
        }
        return 0.0f;
    }
    static float Saw(float phase, float dt) { return 2.0f * phase - 1.0f - PolyBlep(phase, dt); }
    static float Square(float phase, float dt, float width = 0.5f) {
        float s = phase < width ? 1.0f : -1.0f;
        s += PolyBlep(phase, dt);
        float shifted = phase + 1.0f - width;
        shifted -= std::floor(shifted);
        s -= PolyBlep(shifted, dt);
        return s;
    }

    static float Peak(const std::vector<float>& x) {
        float p = 0.0f;
        for (float v : x) p = std::max(p, std::fabs(v));
        return p;
    }
    // Scales to the given peak (silence stays silence).
    static void Normalize(std::vector<float>& x, float peak) {
        const float p = Peak(x);
        if (p < 1e-9f) return;
        const float g = peak / p;
        for (float& v : x) v *= g;
    }
    // Short fades so one-shots start and end without a click.
    static void FadeEdges(std::vector<float>& x, int channels, int sampleRate, float inSeconds, float outSeconds) {
        const size_t frames = x.size() / static_cast<size_t>(channels);
        const size_t in = std::min(frames, static_cast<size_t>(inSeconds * static_cast<float>(sampleRate)));
        const size_t out = std::min(frames, static_cast<size_t>(outSeconds * static_cast<float>(sampleRate)));
        for (size_t f = 0; f < in; ++f)
            for (int c = 0; c < channels; ++c) x[f * static_cast<size_t>(channels) + static_cast<size_t>(c)] *= static_cast<float>(f) / static_cast<float>(in);
        for (size_t f = 0; f < out; ++f)
            for (int c = 0; c < channels; ++c)
                x[(frames - 1 - f) * static_cast<size_t>(channels) + static_cast<size_t>(c)] *= static_cast<float>(f) / static_cast<float>(out);
    }
};

}  // namespace rv::sound
