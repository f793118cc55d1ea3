/*
 * Turns a recipe name, its parameters and a seed into a finished mono buffer of float samples.
 * Render finds the generator in a table, gives it the recipe and a freshly seeded random source,
 * then fades the edges of one-shots and scales the result to its peak level. A generator allocates
 * its buffer with Make, fills it sample by sample from oscillators and filtered noise, and mixes
 * shorter layers in with AddAt. Loops close their seam with three helpers: Whole for tone rates,
 * RingNoise for noise beds and AddWrapped for separate events. Random values come from one stream,
 * so the order of draws shapes the sound.
 */
#pragma once
// Synthesises the game's sound effects from recipes: gunshots, explosions, impacts, footsteps,
// voices, seamless engine and ambience loops, and interface sounds. Mono, 44.1 kHz.
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "Dsp.h"
#include "SoundRecipe.h"

namespace rv::sound {

// Everything is static, so there is nothing to construct and no state passes between renders. A
// new recipe needs an entry in Render's table and, if it is meant to repeat, its name in IsLoop as
// well; otherwise it is faded like a one-shot and dips at the seam.
class EffectSynth {
public:
    // Also the sample rate handed to the filters. Svf::Set clamps its cutoff to 0.24 of it, so a
    // recipe tone above about 10584 Hz has no further effect on those filters.
    static constexpr int kRate = 44100;
    using Buffer = std::vector<float>;

    // Renders one effect; loops come out exactly periodic so they repeat without a click.
    static Buffer Render(const SoundRecipe& r, uint64_t seed) {
        // Built on the first call and kept for later ones. The generators share one signature so
        // they fit the table, which is why some accept a random source they do not use.
        static const std::map<std::string, std::function<Buffer(const SoundRecipe&, Dsp::Rng&)>> recipes = {
            {"gunshot", Gunshot}, {"launcher", Launcher}, {"explosion", Explosion}, {"impact", Impact},
            {"footstep", Footstep}, {"voice", Voice}, {"engine", Engine}, {"rotor", Rotor}, {"jet", Jet},
            {"fire", Fire}, {"thrust", Thrust}, {"servo", Servo}, {"squeal", Squeal}, {"tracks", Tracks},
            {"heartbeat", Heartbeat}, {"blip", Blip}, {"click", Click}, {"chime", Chime}, {"jingle", Jingle},
            {"buzzer", Buzzer}, {"mech", Mech}, {"whoosh", Whoosh}, {"sparkle", Sparkle}, {"flutter", Flutter},
            {"slowmo", SlowMo}, {"magnet", Magnet}, {"rattle", Rattle}, {"ignite", Ignite},
        };
        auto it = recipes.find(r.recipe);
        // A misspelt recipe stops the render with its where() text in the message instead of
        // yielding silence.
        if (it == recipes.end()) throw std::runtime_error(r.where() + ": unknown effect recipe \"" + r.recipe + "\"");
        // A new source per call makes the result depend on the recipe and seed, not on what was
        // rendered before.
        Dsp::Rng rng(seed);
        Buffer b = it->second(r, rng);
        const bool isLoop = IsLoop(r.recipe);
        // Loops skip the fades, which would be heard as a dip at each repeat. The fade-in covers
        // 22 samples; the fade-out is 20 ms, or a fifth of the sound when that is shorter, so a
        // 0.05 s click fades over 10 ms.
        if (!isLoop) Dsp::FadeEdges(b, 1, kRate, 0.0005f, std::min(0.02f, Seconds(b) * 0.2f));
        // Scaling comes after fading, so the level refers to the peak that is left. The defaults
        // give a peak of about 0.71 for loops (-3 dB) and 0.89 for one-shots (-1 dB). Gains inside
        // a generator therefore set the balance between its layers rather than the final loudness.
        Dsp::Normalize(b, Dsp::DbToGain(r.Num("level", isLoop ? -3.0f : -1.0f)));
        return b;
    }
    // These names repeat keys of the table in Render and have to be kept in step with it by hand.
    static bool IsLoop(const std::string& recipe) {
        return recipe == "engine" || recipe == "rotor" || recipe == "jet" || recipe == "fire" || recipe == "thrust" ||
               recipe == "servo" || recipe == "squeal" || recipe == "tracks" || recipe == "heartbeat";
    }

private:
    // The real length after Make has cut to whole samples or raised a tiny request, so it can
    // differ slightly from the recipe's len.
    static float Seconds(const Buffer& b) { return static_cast<float>(b.size()) / kRate; }
    // The 10 ms floor also catches zero and negative lengths, so the buffer is never empty.
    // AddWrapped depends on that, since it takes a remainder by the buffer size.
    static Buffer Make(float seconds) { return Buffer(static_cast<size_t>(std::max(0.01f, seconds) * kRate), 0.0f); }
    // Time is worked out from the index instead of being summed, so rounding errors do not build
    // up over a long buffer.
    static float T(size_t i) { return static_cast<float>(i) / kRate; }
    // Loops: every tone must complete whole cycles in the loop.
    static float Whole(float hz, float loopSeconds) { return std::max(1.0f, std::round(hz * loopSeconds)) / loopSeconds; }
    // Adds `event` (a short sound) at `start` seconds, wrapping past the end (for loops).
    static void AddWrapped(Buffer& b, const Buffer& event, float start, float gain) {
        const size_t n = b.size();
        // With n = 88200 and a start of 1.99 s, s is 87759, so event sample 441 lands on index 0
        // and the tail plays at the start of the next repeat. Start must not be negative: unlike
        // AddAt, there is no clamp here. An event longer than the loop overlaps itself.
        const size_t s = static_cast<size_t>(start * kRate) % n;
        for (size_t i = 0; i < event.size(); ++i) b[(s + i) % n] += event[i] * gain;
    }
    static void AddAt(Buffer& b, const Buffer& event, float start, float gain) {
        // A negative start is moved to 0. Whatever runs past the end of b is dropped without
        // notice, so a caller has to size its buffer for the tails it wants to keep.
        const size_t s = static_cast<size_t>(std::max(0.0f, start) * kRate);
        for (size_t i = 0; i < event.size() && s + i < b.size(); ++i) b[s + i] += event[i] * gain;
    }
    // Noise filtered around a ring: two passes so the filter state at the seam matches.
    template <typename Filter>
    static Buffer RingNoise(size_t n, Dsp::Rng& rng, Filter filter) {
        // The raw noise is stored because both passes must filter the same input; fresh noise in
        // the second pass would break the match at the seam.
        Buffer raw(n);
        for (float& v : raw) v = rng.Signed();
        Buffer out(n);
        // The first pass just warms the filter up, and its output is overwritten. The second
        // starts from the state left by raw[n-1], so out[0] follows on from out[n-1] as if the
        // noise had been going round all along. The filter must keep its state between calls,
        // hence the lambdas that capture it by reference.
        for (int pass = 0; pass < 2; ++pass)
            for (size_t i = 0; i < n; ++i) out[i] = filter(raw[i]);
        return out;
    }
    // A short metallic ping: inharmonic partials.
    static Buffer Ping(float f0, float t60, Dsp::Rng& rng, float seconds) {
        Buffer b = Make(seconds);
        // Uneven multiples of f0, in rising order, which the early exit below relies on.
        const float ratios[] = {1.0f, 2.76f, 5.40f, 8.93f, 13.34f};
        for (int k = 0; k < 5; ++k) {
            const float f = f0 * ratios[k] * rng.Range(0.98f, 1.02f);
            // Stops short of half the sample rate, where partials would fold back as false tones.
            // The limit is 19845 Hz: for f0 = 2500 the fourth partial sits near 22300 Hz, so three
            // remain. A high ping thus also takes fewer random draws.
            if (f > kRate * 0.45f) break;
            const float a = 1.0f / (1.0f + k), ph = rng.Uniform() * Dsp::kTwoPi;
            // Higher partials start quieter and die sooner: the fifth has a fifth of the first
            // one's amplitude and a decay time 3.4 times shorter.
            for (size_t i = 0; i < b.size(); ++i) b[i] += a * std::sin(Dsp::kTwoPi * f * T(i) + ph) * Dsp::Decay(T(i), t60 / (1.0f + 0.6f * k));
        }
        return b;
    }
    static Buffer Tick(float tone, float t60, Dsp::Rng& rng) {
        // The extra 10 ms lets the decay pass its 60 dB point before the buffer ends.
        Buffer b = Make(t60 + 0.01f);
        Dsp::Svf f;
        f.Set(tone, 3.0f, kRate);
        for (size_t i = 0; i < b.size(); ++i) b[i] = f.Band(rng.Signed()) * Dsp::Decay(T(i), t60) * 3.0f;
        return b;
    }

    // --- weapons ----------------------------------------------------------------------------------
    static Buffer Gunshot(const SoundRecipe& r, Dsp::Rng& rng) {
        // Times such as boom, tail, echo and pump are in seconds; body, tone and tailTone are in
        // Hz. Echo, mech and pump switch their layer off at 0.
        const float body = r.Num("body", 140), boom = r.Num("boom", 0.12f), crack = r.Num("crack", 1.0f);
        const float tone = r.Num("tone", 3500), tail = r.Num("tail", 0.35f), tailTone = r.Num("tailTone", 900);
        const float drive = r.Num("drive", 1.8f), echo = r.Num("echo", 0.0f), pump = r.Num("pump", 0.0f);
        const float mech = r.Num("mech", 0.3f);
        Buffer b = Make(r.Num("len", 0.7f));
        Dsp::Svf crackFilter, tailFilter, clickFilter;
        crackFilter.Set(tone, 0.9f, kRate);
        tailFilter.Set(tailTone, 0.7f, kRate);
        clickFilter.Set(6000, 0.7f, kRate);
        float phase = 0.0f;
        for (size_t i = 0; i < b.size(); ++i) {
            // One noise sample feeds the three filters, so click, crack and tail are bands of the
            // same blast rather than unrelated hisses.
            const float t = T(i), n = rng.Signed();
            const float transient = clickFilter.High(n) * Dsp::Decay(t, 0.008f) * 1.2f;
            const float c = crackFilter.Band(n) * Dsp::Decay(t, 0.06f) * crack * 2.5f;
            // The phase is summed sample by sample because the pitch moves. It starts at three
            // times body and drops within some 40 ms, so the default goes from 420 Hz towards 140
            // Hz.
            phase += Dsp::kTwoPi * body * (1.0f + 2.0f * Dsp::Decay(t, 0.04f)) / kRate;
            const float thump = std::sin(phase) * Dsp::Hit(t, 0.0015f, boom) * 1.1f;
            const float rumble = tailFilter.Low(n) * Dsp::Hit(t, 0.004f, tail) * 1.4f;
            // The tanh curve keeps the mix within ±1. More drive squashes the loud start and so
            // lifts the tail relative to it.
            b[i] = Dsp::SoftClip((transient + c + thump + rumble) * drive);
        }
        if (echo > 0.0f) {
            // Slapback off nearby walls: a couple of duller, later copies.
            Buffer dry = b;
            Dsp::OnePole dull;
            dull.Set(1500, kRate);
            Buffer dulled(dry.size());
            for (size_t i = 0; i < dry.size(); ++i) dulled[i] = dull.Low(dry[i]);
            // The dulled copy was finished before anything was mixed into b, so the second echo
            // does not contain the first. An echo of 0.1 puts the copies at 0.1 s and 0.23 s.
            AddAt(b, dulled, echo, 0.35f);
            AddAt(b, dulled, echo * 2.3f, 0.15f);
        }
        // Added after the soft clip, so the shot's drive does not squash this ping.
        if (mech > 0.0f) AddAt(b, Ping(rng.Range(2200, 2800), 0.05f, rng, 0.08f), 0.045f, mech * 0.25f);
        // The value is both the switch and the time in seconds of the backward slide; the forward
        // one follows 0.16 s later.
        if (pump > 0.0f) {
            // Pump action: slide back, slide forward.
            AddAt(b, Tick(1800, 0.05f, rng), pump, 0.6f);
            AddAt(b, Ping(1300, 0.06f, rng, 0.1f), pump, 0.25f);
            AddAt(b, Tick(2400, 0.04f, rng), pump + 0.16f, 0.7f);
            AddAt(b, Ping(1700, 0.06f, rng, 0.1f), pump + 0.16f, 0.3f);
        }
        return b;
    }

    static Buffer Launcher(const SoundRecipe& r, Dsp::Rng& rng) {
        const float len = r.Num("len", 1.4f), from = r.Num("from", 300), to = r.Num("to", 2600);
        const float thump = r.Num("thump", 1.0f);
        Buffer b = Make(len);
        Dsp::Svf sweep, rumble;
        rumble.Set(180, 0.7f, kRate);
        float phase = 0.0f;
        for (size_t i = 0; i < b.size(); ++i) {
            const float t = T(i), n = rng.Signed();
            // The sweep reaches its target at 60% of the length and stays there, because p is
            // capped at 1.
            const float p = std::min(1.0f, t / (len * 0.6f));
            // Interpolating by ratio gives equal musical steps in equal time: halfway from 300 to
            // 2600 Hz is about 883 Hz, not 1450. Both ends must be above zero. Set changes the
            // coefficients and leaves the filter state alone, so retuning per sample does not
            // restart the filter.
            sweep.Set(from * std::pow(to / from, p), 1.2f, kRate);
            const float hiss = sweep.Band(n) * Dsp::Gate(t, 0.02f, len * 0.35f, len * 0.6f) * 1.8f;
            // The thump falls from 140 Hz to 70 Hz, with the phase summed to keep the wave
            // continuous.
            phase += Dsp::kTwoPi * 70.0f * (1.0f + Dsp::Decay(t, 0.05f)) / kRate;
            const float boom = std::sin(phase) * Dsp::Hit(t, 0.002f, 0.25f) * thump;
            const float roar = rumble.Low(n) * Dsp::Hit(t, 0.01f, len * 0.8f) * 2.0f;
            b[i] = Dsp::SoftClip((hiss + boom + roar) * 1.5f);
        }
        return b;
    }

    static Buffer Explosion(const SoundRecipe& r, Dsp::Rng& rng) {
        const float size = r.Num("size", 1.0f), debris = r.Num("debris", 1.0f);
        Buffer b = Make(r.Num("len", 2.6f));
        Dsp::Svf roarFilter, rumbleFilter, crackleFilter, burstFilter;
        rumbleFilter.Set(110, 0.7f, kRate);
        crackleFilter.Set(2600, 1.5f, kRate);
        burstFilter.Set(1200, 0.6f, kRate);
        float phase = 0.0f, wobble = 0.0f;
        // Larger explosions sound deeper, though gently: size 2 brings 48 Hz down to about 39 Hz
        // before the random 10% either way. Size must be above zero.
        const float sub = 48.0f / std::pow(size, 0.3f) * rng.Range(0.9f, 1.1f);
        for (size_t i = 0; i < b.size(); ++i) {
            const float t = T(i), n = rng.Signed();
            // The roar darkens as it dies, its cutoff falling from 3380 Hz towards 180 Hz. Size
            // stretches this time as well as the roar and boom decays below.
            roarFilter.Set(180 + 3200 * Dsp::Decay(t, 0.45f * size), 0.8f, kRate);
            const float burst = burstFilter.High(n) * Dsp::Decay(t, 0.05f) * 1.5f;
            const float roar = roarFilter.Low(n) * Dsp::Hit(t, 0.003f, 1.1f * size) * 2.2f;
            phase += Dsp::kTwoPi * sub * (1.0f + 2.5f * Dsp::Decay(t, 0.09f)) / kRate;
            const float boom = std::sin(phase) * Dsp::Hit(t, 0.002f, 0.7f * size) * 1.6f;
            // Heavily smoothed noise that drifts slowly around zero and makes the rumble swell and
            // sink unevenly.
            wobble += (rng.Signed() - wobble) * 0.0005f;
            const float rumble = rumbleFilter.Low(n) * Dsp::Hit(t, 0.05f, Seconds(b) * 0.9f) * (2.5f + 8.0f * wobble);
            // The chance per sample of a debris grain: with debris at 1 it begins near 0.02, or
            // about 900 grains a second, and thins out from 50 ms onwards.
            const float chance = debris * 900.0f / kRate * Dsp::Decay(t - 0.05f, 1.2f) * (t > 0.05f ? 1.0f : 0.0f);
            // Between grains the filter is fed zeros and rings out by itself. A grain takes one
            // extra random draw, so changing debris also changes the noise that follows it.
            const float crackle = crackleFilter.Band(rng.Uniform() < chance ? rng.Signed() * 6.0f : 0.0f);
            b[i] = Dsp::SoftClip((burst + roar + boom + rumble + crackle) * 1.3f);
        }
        return b;
    }

    static Buffer Impact(const SoundRecipe& r, Dsp::Rng& rng) {
        const std::string surface = r.Text("surface", "concrete");
        // The random 10% either way lets different seeds give variations of the same impact.
        const float pitch = r.Num("pitch", 1.0f) * rng.Range(0.9f, 1.1f);
        // The default length follows the surface: 0.6 s for a ricochet, 0.5 s for metal and glass,
        // which ring, and 0.25 s for the rest.
        Buffer b = Make(r.Num("len", surface == "ricochet" ? 0.6f : surface == "metal" || surface == "glass" ? 0.5f : 0.25f));
        Dsp::Svf f1, f2;
        if (surface == "concrete" || surface == "dirt") {
            const bool dirt = surface == "dirt";
            f1.Set((dirt ? 700 : 1900) * pitch, 1.2f, kRate);
            f2.Set(dirt ? 300 : 500, 0.7f, kRate);
            for (size_t i = 0; i < b.size(); ++i) {
                const float t = T(i), n = rng.Signed();
                b[i] = f1.Band(n) * Dsp::Decay(t, dirt ? 0.09f : 0.05f) * 2.5f + f2.Low(n) * Dsp::Decay(t, 0.08f) * 1.5f;
            }
            // Small fragments scattered between 10 and 180 ms after the hit, eight for dirt and
            // five for concrete.
            for (int k = 0; k < (dirt ? 8 : 5); ++k) AddAt(b, Tick(rng.Range(2500, 5000), 0.01f, rng), rng.Range(0.01f, 0.18f), 0.25f);
        } else if (surface == "metal") {
            // The ping is made as long as the whole buffer, so a longer len gives it more room to
            // ring out.
            AddAt(b, Ping(rng.Range(900, 1400) * pitch, 0.35f, rng, Seconds(b)), 0.0f, 1.0f);
            AddAt(b, Tick(4000, 0.01f, rng), 0.0f, 0.8f);
        } else if (surface == "flesh") {
            f1.Set(500 * pitch, 0.8f, kRate);
            f2.Set(900 * pitch, 3.0f, kRate);
            float phase = 0.0f;
            for (size_t i = 0; i < b.size(); ++i) {
                const float t = T(i), n = rng.Signed();
                phase += Dsp::kTwoPi * 110.0f * pitch / kRate;
                // The second noise band starts 15 ms after the blow; Hit returns 0 for negative
                // time, which is what delays it.
                b[i] = f1.Low(n) * Dsp::Decay(t, 0.09f) * 2.0f + std::sin(phase) * Dsp::Hit(t, 0.002f, 0.07f) +
                       f2.Band(n) * Dsp::Hit(t - 0.015f, 0.01f, 0.08f) * 1.5f;
            }
        } else if (surface == "wood") {
            f1.Set(650 * pitch, 8.0f, kRate);
            for (size_t i = 0; i < b.size(); ++i) {
                const float t = T(i);
                // The inner decay makes a very short burst that strikes the narrow filter, and the
                // filter's own ringing gives the tone. The outer decay then limits how long that
                // ringing lasts.
                b[i] = f1.Band(rng.Signed() * Dsp::Decay(t, 0.01f)) * 3.0f * Dsp::Decay(t, 0.15f);
            }
            AddAt(b, Tick(3000, 0.015f, rng), 0.0f, 0.6f);
        } else if (surface == "glass") {
            // Fourteen overlapping pings over the first 0.2 s act as shards. At these pitches the
            // upper partials often pass Ping's limit and are left out.
            for (int k = 0; k < 14; ++k) AddAt(b, Ping(rng.Range(2500, 6000) * pitch, 0.2f, rng, 0.3f), rng.Range(0.0f, 0.2f), rng.Range(0.1f, 0.3f));
            AddAt(b, Tick(5000, 0.03f, rng), 0.0f, 1.0f);
        } else if (surface == "ricochet") {
            float phase = 0.0f;
            // The glide ends at 30 to 45% of its starting pitch.
            const float from = rng.Range(3200, 4400) * pitch, to = from * rng.Range(0.3f, 0.45f);
            f1.Set(from, 6.0f, kRate);
            for (size_t i = 0; i < b.size(); ++i) {
                const float t = T(i), p = t / Seconds(b);
                // A geometric fall over the full length, with a 1% wobble 31 times a second.
                const float f = from * std::pow(to / from, p) * (1.0f + 0.01f * std::sin(Dsp::kTwoPi * 31.0f * t));
                phase += Dsp::kTwoPi * f / kRate;
                // The noise band is retuned to follow the tone, so both glide down together.
                f1.Set(f, 6.0f, kRate);
                b[i] = (std::sin(phase) * 0.6f + f1.Band(rng.Signed()) * 0.8f) * Dsp::Hit(t - 0.01f, 0.01f, Seconds(b) * 0.9f);
            }
            AddAt(b, Tick(3000, 0.01f, rng), 0.0f, 1.5f);
        } else {
            throw std::runtime_error(r.where() + ": unknown impact surface \"" + surface + "\"");
        }
        return b;
    }

    // --- characters -------------------------------------------------------------------------------
    static Buffer Footstep(const SoundRecipe& r, Dsp::Rng& rng) {
        const float tone = r.Num("tone", 1400) * rng.Range(0.85f, 1.15f), weight = r.Num("weight", 1.0f);
        Buffer b = Make(r.Num("len", 0.22f));
        Dsp::Svf scuff;
        scuff.Set(tone, 1.0f, kRate);
        float phase = 0.0f;
        const float heel = rng.Range(75, 100);
        for (size_t i = 0; i < b.size(); ++i) {
            const float t = T(i), n = rng.Signed();
            phase += Dsp::kTwoPi * heel / kRate;
            const float thud = std::sin(phase) * Dsp::Hit(t, 0.002f, 0.05f) * weight;
            // Two scuffs, at 8 ms and at half strength at 50 ms, so one step has two contacts.
            const float grit = scuff.Band(n) * (Dsp::Hit(t - 0.008f, 0.004f, 0.07f) + 0.5f * Dsp::Hit(t - 0.05f, 0.01f, 0.06f)) * 2.0f;
            b[i] = thud + grit;
        }
        return b;
    }

    // A voiced grunt, groan or growl: a buzzing source through vowel formants.
    static Buffer Voice(const SoundRecipe& r, Dsp::Rng& rng) {
        const float len = r.Num("len", 0.35f), pitch = r.Num("pitch", 130) * rng.Range(0.93f, 1.07f);
        const float fall = r.Num("fall", 0.25f), rough = r.Num("rough", 0.1f), breath = r.Num("breath", 0.25f);
        const std::string vowel = r.Text("vowel", "uh");
        static const std::map<std::string, std::array<float, 3>> formants = {
            {"uh", {640, 1190, 2390}}, {"ah", {750, 1150, 2500}}, {"oh", {500, 850, 2400}}, {"eh", {550, 1770, 2500}}, {"hu", {380, 950, 2300}}};
        auto it = formants.find(vowel);
        // An unknown vowel is an error, because there is no default set of resonances to fall back
        // on.
        if (it == formants.end()) throw std::runtime_error(r.where() + ": unknown vowel \"" + vowel + "\"");
        Buffer b = Make(len);
        Dsp::Svf fa, fb, fc;
        const float shift = r.Num("formant", 1.0f);
        // One factor moves the three resonances together, which changes the apparent size of the
        // speaker without touching the pitch.
        fa.Set(it->second[0] * shift, 5.0f, kRate);
        fb.Set(it->second[1] * shift, 6.0f, kRate);
        fc.Set(it->second[2] * shift, 8.0f, kRate);
        float phase = 0.0f, jitter = 0.0f;
        for (size_t i = 0; i < b.size(); ++i) {
            const float t = T(i), p = t / len;
            // Smoothed noise, so the pitch wavers slowly instead of buzzing at the sample rate.
            jitter += (rng.Signed() - jitter) * 0.002f;
            // Pitch starts 15% high, settles within about 50 ms and sinks in a straight line by
            // fall: 130 Hz with a fall of 0.25 ends near 97.5 Hz, before jitter. Fall should stay
            // below 1, where the pitch would reach zero.
            const float f = pitch * (1.0f + 0.15f * Dsp::Decay(t, 0.05f) - fall * p) * (1.0f + 0.03f * jitter * 10.0f);
            // Here phase counts cycles, not radians, and is wrapped into [0,1) because Saw expects
            // that range.
            phase += f / kRate;
            phase -= std::floor(phase);
            float src = Dsp::Saw(phase, f / kRate) * (1.0f - rough + rough * (0.5f + 0.5f * std::sin(Dsp::kTwoPi * 33.0f * t))) +
                        rng.Signed() * breath;
            const float env = Dsp::Gate(t, 0.02f, len * 0.45f, len * 0.5f);
            b[i] = (fa.Band(src) * 1.0f + fb.Band(src) * 0.6f + fc.Band(src) * 0.3f) * env;
        }
        return b;
    }

    // --- loops ------------------------------------------------------------------------------------
    static Buffer Engine(const SoundRecipe& r, Dsp::Rng& rng) {
        // Rounding the firing rate to whole cycles comes first because later rates build on it: 35
        // Hz over 2 s is 70 cycles and stays as it is.
        const float L = r.Num("len", 2.0f), f = Whole(r.Num("fire", 35), L), growl = r.Num("growl", 0.5f);
        const float bright = r.Num("bright", 8.0f), noise = r.Num("noise", 0.4f);
        Buffer b = Make(L);
        const size_t n = b.size();
        // Harmonics of the firing rate (whole cycles in the loop), louder low ones, a few uneven.
        for (int k = 1; k <= 40; ++k) {
            const float hz = f * static_cast<float>(k) * 0.5f;  // half orders: a four-stroke engine's uneven firing
            if (hz > kRate * 0.4f) break;
            // Even k are whole multiples of the firing rate at full strength; odd k are the half
            // orders, scaled by growl. Above f * bright, 280 Hz by default, the level drops off
            // quickly.
            const float a = (k % 2 == 0 ? 1.0f : growl) / (1.0f + std::pow(hz / (f * bright), 2.0f)) / std::sqrt(static_cast<float>(k));
            const float ph = rng.Uniform() * Dsp::kTwoPi;
            // Half orders need rounding of their own. A firing rate of 35.5 Hz over 2 s is 71
            // cycles, but its first half order would be 35.5 cycles, so it becomes 36.
            const float w = Dsp::kTwoPi * Whole(hz, L);
            for (size_t i = 0; i < n; ++i) b[i] += a * std::sin(w * T(i) + ph);
        }
        Dsp::Svf lp;
        lp.Set(f * bright * 1.5f, 0.7f, kRate);
        Buffer hiss = RingNoise(n, rng, [&](float x) { return lp.Low(x); });
        for (size_t i = 0; i < n; ++i) {
            // Cubing the raised cosine gives one narrow peak per firing, so the hiss puffs in time
            // with the engine. As f is whole in the loop, the peaks line up across the seam.
            const float pulse = std::pow(0.5f + 0.5f * std::cos(Dsp::kTwoPi * f * T(i)), 3.0f);
            b[i] = Dsp::SoftClip(b[i] * 0.8f + hiss[i] * noise * (0.3f + pulse) * 3.0f);
        }
        return b;
    }

    static Buffer Rotor(const SoundRecipe& r, Dsp::Rng& rng) {
        const float L = r.Num("len", 2.0f), rate = Whole(r.Num("rate", 17), L), whine = r.Num("whine", 1100);
        const float weight = r.Num("weight", 1.0f);
        Buffer b = Make(L);
        const size_t n = b.size();
        Dsp::Svf wl;
        wl.Set(500, 0.7f, kRate);
        Buffer wind = RingNoise(n, rng, [&](float x) { return wl.Low(x); });
        Dsp::Svf sl;
        // A heavier rotor gets a duller slap; weight is a divisor here and below, so it must not
        // be zero.
        sl.Set(320 / weight, 0.8f, kRate);
        // A separate filter and fresh noise keep the slaps independent of the wind bed.
        Buffer slapNoise = RingNoise(n, rng, [&](float x) { return sl.Low(x); });
        const float whineHz = Whole(whine, L), whine2 = Whole(whine * 2.03f, L);
        for (size_t i = 0; i < n; ++i) {
            const float t = T(i);
            float cyc = t * rate;
            cyc -= std::floor(cyc);
            // Dividing the cycle position by the rate turns it back into seconds since the last
            // slap. At 17 Hz the slaps are about 59 ms apart.
            const float slap = Dsp::Decay(cyc / rate, 0.09f * weight);
            const float thump = std::sin(Dsp::kTwoPi * Whole(55.0f / weight, L) * t) * slap;
            b[i] = slapNoise[i] * slap * 4.0f + thump * 0.9f + wind[i] * 1.2f +
                   0.06f * std::sin(Dsp::kTwoPi * whineHz * t) + 0.025f * std::sin(Dsp::kTwoPi * whine2 * t);
            // The soft clip looks at one sample at a time, so it does not disturb the match at the
            // seam, unlike a filter run once over the buffer.
            b[i] = Dsp::SoftClip(b[i] * 1.2f);
        }
        return b;
    }

    static Buffer Jet(const SoundRecipe& r, Dsp::Rng& rng) {
        const float L = r.Num("len", 3.0f), whine = r.Num("whine", 2900);
        Buffer b = Make(L);
        const size_t n = b.size();
        Dsp::Svf roar, hiss, rum;
        roar.Set(r.Num("tone", 1100), 0.6f, kRate);
        hiss.Set(4200, 1.0f, kRate);
        rum.Set(90, 0.7f, kRate);
        Buffer a = RingNoise(n, rng, [&](float x) { return roar.Low(x); });
        Buffer h = RingNoise(n, rng, [&](float x) { return hiss.Band(x); });
        Buffer u = RingNoise(n, rng, [&](float x) { return rum.Low(x); });
        // Two close whines beat against each other. With the defaults they make 8700 and 8761
        // cycles in 3 s, a flutter of about 20 Hz. The slow swell of 0.7 Hz is rounded to 2
        // cycles.
        const float w1 = Whole(whine, L), w2 = Whole(whine * 1.007f, L), am = Whole(0.7f, L);
        for (size_t i = 0; i < n; ++i) {
            const float t = T(i);
            b[i] = a[i] * 2.0f * (0.85f + 0.15f * std::sin(Dsp::kTwoPi * am * t)) + h[i] * 0.8f + u[i] * 3.0f +
                   0.05f * (std::sin(Dsp::kTwoPi * w1 * t) + std::sin(Dsp::kTwoPi * w2 * t));
        }
        return b;
    }

    static Buffer Fire(const SoundRecipe& r, Dsp::Rng& rng) {
        const float L = r.Num("len", 3.0f), crackles = r.Num("crackles", 25);
        Buffer b = Make(L);
        const size_t n = b.size();
        Dsp::Svf lp, bp;
        lp.Set(280, 0.7f, kRate);
        bp.Set(1200, 0.8f, kRate);
        Buffer roar = RingNoise(n, rng, [&](float x) { return lp.Low(x); });
        Buffer hiss = RingNoise(n, rng, [&](float x) { return bp.Band(x); });
        // Two unrelated slow rates keep the flicker from sounding regular: over 3 s they round to
        // 3 and 7 cycles.
        const float m1 = Whole(0.9f, L), m2 = Whole(2.3f, L);
        for (size_t i = 0; i < n; ++i) {
            const float t = T(i);
            const float flicker = 0.7f + 0.2f * std::sin(Dsp::kTwoPi * m1 * t) + 0.1f * std::sin(Dsp::kTwoPi * m2 * t + 1.0f);
            b[i] = roar[i] * 3.0f * flicker + hiss[i] * 0.4f;
        }
        // Crackles are given per second, so the density stays the same when the loop length
        // changes: 25 over 3 s makes 75.
        const int count = static_cast<int>(crackles * L);
        // Wrapping lets a crackle that starts just before the end finish at the beginning, where
        // AddAt would cut it off.
        for (int k = 0; k < count; ++k) AddWrapped(b, Tick(rng.Range(1500, 5000), rng.Range(0.004f, 0.02f), rng), rng.Range(0.0f, L), rng.Range(0.1f, 0.6f));
        return b;
    }

    static Buffer Thrust(const SoundRecipe& r, Dsp::Rng& rng) {
        const float L = r.Num("len", 2.0f);
        Buffer b = Make(L);
        const size_t n = b.size();
        Dsp::Svf bp, lp;
        bp.Set(r.Num("tone", 1300), 0.7f, kRate);
        lp.Set(250, 0.7f, kRate);
        Buffer hiss = RingNoise(n, rng, [&](float x) { return bp.Band(x); });
        Buffer roar = RingNoise(n, rng, [&](float x) { return lp.Low(x); });
        const float flutter = Whole(23.0f, L);
        for (size_t i = 0; i < n; ++i)
            b[i] = hiss[i] * 1.5f + roar[i] * 3.0f * (0.8f + 0.2f * std::sin(Dsp::kTwoPi * flutter * T(i)));
        return b;
    }

    static Buffer Servo(const SoundRecipe& r, Dsp::Rng& rng) {
        const float L = r.Num("len", 1.0f), f = Whole(r.Num("tone", 220), L);
        Buffer b = Make(L);
        const size_t n = b.size();
        Dsp::Svf gear;
        gear.Set(3000, 2.0f, kRate);
        Buffer grit = RingNoise(n, rng, [&](float x) { return gear.Band(x); });
        const float wob = Whole(8.0f, L);
        for (size_t i = 0; i < n; ++i) {
            const float t = T(i);
            float s = 0.0f;
            // As f makes whole cycles in the loop, its multiples do too and need no rounding.
            // Dividing by k squared keeps the upper ones soft.
            for (int k = 1; k <= 6; ++k) s += std::sin(Dsp::kTwoPi * f * static_cast<float>(k) * t) / static_cast<float>(k * k);
            b[i] = s * (0.8f + 0.2f * std::sin(Dsp::kTwoPi * wob * t)) + grit[i] * 0.3f;
        }
        return b;
    }

    static Buffer Squeal(const SoundRecipe& r, Dsp::Rng& rng) {
        const float L = r.Num("len", 2.0f), f = Whole(r.Num("tone", 1750), L);
        Buffer b = Make(L);
        const size_t n = b.size();
        Dsp::Svf bp;
        bp.Set(f, 12.0f, kRate);
        Buffer band = RingNoise(n, rng, [&](float x) { return bp.Band(x); });
        // The vibrato's swing of 4 radians at 6 Hz bends the pitch by up to 4 × 6 = 24 Hz either
        // way.
        const float vib = Whole(6.0f, L), am = Whole(1.5f, L);
        float phase = 0.0f;
        for (size_t i = 0; i < n; ++i) {
            const float t = T(i);
            // Vibrato that integrates to whole cycles: its phase term is periodic in the loop.
            phase = Dsp::kTwoPi * f * t + 4.0f * std::sin(Dsp::kTwoPi * vib * t);
            const float level = 0.75f + 0.25f * std::sin(Dsp::kTwoPi * am * t);
            b[i] = (std::sin(phase) * 0.5f + std::sin(2.0f * phase) * 0.15f + band[i] * 2.0f) * level;
        }
        return b;
    }

    static Buffer Tracks(const SoundRecipe& r, Dsp::Rng& rng) {
        // The same recipe goes to Engine, so its len, fire, growl, bright and noise settings apply
        // here too. The clanks are added after Engine's soft clip and stay sharp.
        Buffer b = Engine(r, rng);
        // The measured length is used instead of len, so the clank spacing fits the buffer that
        // Engine really returned.
        const float L = Seconds(b), rate = Whole(r.Num("clank", 9.0f), L);
        const int count = static_cast<int>(rate * L);
        for (int k = 0; k < count; ++k) {
            // The ping trails its tick by up to 10 ms at random, which loosens the rhythm while
            // the ticks stay on an even grid.
            AddWrapped(b, Ping(rng.Range(600, 1000), 0.06f, rng, 0.12f), static_cast<float>(k) / rate + rng.Range(0.0f, 0.01f), 0.35f);
            AddWrapped(b, Tick(rng.Range(1500, 2500), 0.02f, rng), static_cast<float>(k) / rate, 0.3f);
        }
        return b;
    }

    static Buffer Heartbeat(const SoundRecipe& r, Dsp::Rng& rng) {
        const float bpm = r.Num("bpm", 84);
        // The loop is exactly one heartbeat long, so bpm sets its length and len is not read: 84
        // gives about 0.71 s. Bpm must be above zero.
        const float L = 60.0f / bpm;
        Buffer b = Make(L);
        Buffer beat = Make(0.2f);
        Dsp::Svf lp;
        lp.Set(120, 0.7f, kRate);
        for (size_t i = 0; i < beat.size(); ++i) {
            const float t = T(i);
            beat[i] = std::sin(Dsp::kTwoPi * 52.0f * t * (1.0f + 0.4f * Dsp::Decay(t, 0.03f))) * Dsp::Hit(t, 0.005f, 0.13f) +
                      lp.Low(rng.Signed()) * Dsp::Hit(t, 0.005f, 0.08f) * 2.0f;
        }
        AddWrapped(b, beat, 0.0f, 1.0f);
        // The second, softer beat reuses the same samples. It ends 0.44 s in, so above roughly 136
        // bpm its tail wraps onto the first beat.
        AddWrapped(b, beat, 0.24f, 0.7f);
        return b;
    }

    // --- interface --------------------------------------------------------------------------------
    static float Wave(const std::string& wave, float phase, float dt) {
        // Phase is in cycles within [0,1) and dt is cycles per sample, which the edge smoothing
        // needs. The 0.6 brings the harmonically rich shapes down nearer to the sine and triangle.
        if (wave == "square") return Dsp::Square(phase, dt) * 0.6f;
        if (wave == "pulse") return Dsp::Square(phase, dt, 0.25f) * 0.6f;
        if (wave == "saw") return Dsp::Saw(phase, dt) * 0.6f;
        if (wave == "tri") return 1.0f - 4.0f * std::fabs(phase - 0.5f);
        // Any other name, misspelt ones included, gives a sine instead of an error. That covers
        // "bell" and "pluck" when they come from Blip, since those are built in Note.
        return std::sin(Dsp::kTwoPi * phase);
    }
    // One note of a given timbre, `seconds` long, into a fresh buffer.
    static Buffer Note(float hz, float seconds, const std::string& timbre, float decay) {
        // The buffer holds the note and its release. Callers mixing a note in need seconds + decay
        // of room after its start.
        Buffer b = Make(seconds + decay);
        float phase = 0.0f, phase2 = 0.0f;
        Dsp::Svf lp;
        for (size_t i = 0; i < b.size(); ++i) {
            const float t = T(i);
            phase += hz / kRate;
            phase -= std::floor(phase);
            phase2 += hz * 2.0f / kRate;
            phase2 -= std::floor(phase2);
            float s;
            // Bell and pluck begin to die away right after the strike, so for them seconds just
            // lengthens the buffer. The plain waves below hold at full level for that time and
            // then release.
            if (timbre == "bell") {
                // Two-operator FM: bright strike that mellows.
                const float index = 2.5f * Dsp::Decay(t, decay * 0.6f);
                s = std::sin(Dsp::kTwoPi * phase + index * std::sin(Dsp::kTwoPi * phase * 3.5f)) * Dsp::Hit(t, 0.002f, decay);
            } else if (timbre == "pluck") {
                // The cutoff opens at 11 times the note's pitch and closes towards the pitch
                // itself, so the pluck starts bright and ends nearly pure.
                lp.Set(hz * (1.0f + 10.0f * Dsp::Decay(t, decay * 0.5f)), 0.9f, kRate);
                s = lp.Low(Dsp::Saw(phase, hz / kRate)) * Dsp::Hit(t, 0.002f, decay);
            } else {
                s = Wave(timbre, phase, hz / kRate) * Dsp::Gate(t, 0.004f, seconds, decay);
            }
            b[i] = s;
        }
        return b;
    }

    static Buffer Blip(const SoundRecipe& r, Dsp::Rng&) {
        // Without f2 the pitch stays level, because f2 defaults to f and the ratio in the glide
        // becomes 1.
        const float len = r.Num("len", 0.08f), f = r.Num("f", 880), f2 = r.Num("f2", f);
        const std::string wave = r.Text("wave", "square");
        Buffer b = Make(len + 0.05f);
        Dsp::Svf lp;
        lp.Set(r.Num("tone", 5000), 0.7f, kRate);
        float phase = 0.0f;
        for (size_t i = 0; i < b.size(); ++i) {
            const float t = T(i), p = std::min(1.0f, t / len);
            const float hz = f * std::pow(f2 / f, p);
            phase += hz / kRate;
            phase -= std::floor(phase);
            // Attack, hold and release add up to len + 0.043 s, just inside the buffer of len +
            // 0.05 s, so the blip reaches zero before the end.
            b[i] = lp.Low(Wave(wave, phase, hz / kRate)) * Dsp::Gate(t, 0.003f, len * 0.6f, len * 0.4f + 0.04f);
        }
        return b;
    }

    static Buffer Click(const SoundRecipe& r, Dsp::Rng& rng) {
        Buffer b = Make(r.Num("len", 0.05f));
        AddAt(b, Tick(r.Num("tone", 3000), r.Num("decay", 0.012f), rng), 0.0f, 1.0f);
        // A 25 ms sine under the noise tick gives the click a pitch.
        AddAt(b, Note(r.Num("f", 1600), 0.005f, "sine", 0.02f), 0.0f, r.Num("body", 0.4f));
        return b;
    }

    static Buffer Chime(const SoundRecipe& r, Dsp::Rng&) {
        const auto notes = r.Pairs("notes", 0.1f);
        if (notes.empty()) throw std::runtime_error(r.where() + ": chime needs notes=");
        const std::string timbre = r.Text("timbre", "bell");
        const float decay = r.Num("decay", 0.35f), step = r.Num("step", 0.0f), transpose = r.Num("transpose", 0.0f);
        float total = 0.0f;
        // A positive step replaces the notes' own durations as the spacing, while dur still goes
        // to Note as the length. The same choice is made when at advances below; the two must
        // agree or the buffer will not fit the notes.
        for (auto& [note, dur] : notes) total += step > 0.0f ? step : dur;
        Buffer b = Make(total + decay + 0.3f);
        float at = 0.0f;
        for (auto& [note, dur] : notes) {
            AddAt(b, Note(Dsp::MidiToHz(note + transpose), dur, timbre, decay), at, 0.5f);
            // Octave is a switch: values above zero do not change the loudness of the doubled
            // note.
            if (r.Num("octave", 0.0f) > 0.0f) AddAt(b, Note(Dsp::MidiToHz(note + transpose + 12), dur, timbre, decay * 0.7f), at, 0.2f);
            at += step > 0.0f ? step : dur;
        }
        return b;
    }

    // A little tune: lead notes, an optional bass line and optional snare roll and cymbal.
    static Buffer Jingle(const SoundRecipe& r, Dsp::Rng& rng) {
        const auto lead = r.Pairs("notes", 0.15f);
        const auto bass = r.Pairs("bass", 0.3f);
        const std::string timbre = r.Text("timbre", "square");
        // Just the lead sets the length. A bass line that runs longer than lead, ring and margin
        // together is cut off.
        float total = 0.0f;
        for (auto& [n, d] : lead) total += d;
        const float ring = r.Num("ring", 0.6f);
        Buffer b = Make(total + ring + 0.4f);
        float at = 0.0f;
        for (auto& [note, dur] : lead) {
            // A note number of 0 or below is a rest: nothing is played, but the time still
            // advances.
            if (note > 0) {
                // Playing 90% of the duration leaves a small gap, so repeated notes stay distinct.
                AddAt(b, Note(Dsp::MidiToHz(note), dur * 0.9f, timbre, 0.08f), at, 0.35f);
                AddAt(b, Note(Dsp::MidiToHz(note + 12), dur * 0.9f, "bell", 0.3f), at, 0.12f);
            }
            at += dur;
        }
        // Time goes back to zero so that the bass runs under the lead rather than after it.
        at = 0.0f;
        for (auto& [note, dur] : bass) {
            if (note > 0) AddAt(b, Note(Dsp::MidiToHz(note), dur * 0.95f, "pluck", 0.25f), at, 0.45f);
            at += dur;
        }
        // The last note rings: a held chord of the final lead note.
        if (!lead.empty() && lead.back().first > 0)
            AddAt(b, Note(Dsp::MidiToHz(lead.back().first), ring, "saw", 0.3f), total - lead.back().second, 0.12f);
        const float roll = r.Num("roll", 0.0f);
        if (roll > 0.0f) {
            // Strokes come every 45 ms and grow from 0.15 to almost 0.5 in gain over the roll,
            // whose value in seconds also switches it on.
            for (float t = 0.0f; t < roll; t += 0.045f) AddAt(b, Tick(1800, 0.05f, rng), t, 0.15f + 0.35f * t / roll);
        }
        if (r.Num("cymbal", 0.0f) > 0.0f) {
            Buffer c = Make(1.2f);
            Dsp::Svf hp;
            hp.Set(6000, 0.7f, kRate);
            for (size_t i = 0; i < c.size(); ++i) c[i] = hp.High(rng.Signed()) * Dsp::Hit(T(i), 0.002f, 1.0f);
            AddAt(b, c, r.Num("cymbalAt", std::max(0.0f, total - lead.back().second)), 0.35f);
        }
        return b;
    }

    static Buffer Buzzer(const SoundRecipe& r, Dsp::Rng&) {
        const float f = r.Num("f", 110), f2 = r.Num("f2", f), beep = r.Num("beep", 0.12f), gap = r.Num("gap", 0.05f);
        const int count = static_cast<int>(r.Num("count", 2));
        Buffer b = Make(count * (beep + gap) + 0.1f);
        // Even beeps use f and odd ones f2, giving a two-tone buzzer when f2 is set.
        for (int k = 0; k < count; ++k)
            AddAt(b, Note(k % 2 == 0 ? f : f2, beep, r.Text("wave", "square"), 0.03f), static_cast<float>(k) * (beep + gap), 0.6f);
        // The low-pass runs once over the finished mix, so its state carries through the gaps
        // instead of restarting at each beep.
        Dsp::OnePole lp;
        lp.Set(r.Num("tone", 2500), kRate);
        for (float& v : b) v = lp.Low(v);
        return b;
    }

    // Metal clicks and clacks: weapon handling, pick-ups, doors.
    static Buffer Mech(const SoundRecipe& r, Dsp::Rng& rng) {
        const int clicks = static_cast<int>(r.Num("clicks", 2));
        const float gap = r.Num("gap", 0.09f), tone = r.Num("tone", 2200), thud = r.Num("thud", 0.0f);
        Buffer b = Make(clicks * gap + 0.3f);
        for (int k = 0; k < clicks; ++k) {
            const float at = static_cast<float>(k) * gap;
            AddAt(b, Tick(tone * rng.Range(0.85f, 1.15f), 0.02f, rng), at, 1.0f);
            AddAt(b, Ping(tone * 0.55f * rng.Range(0.9f, 1.1f), 0.07f, rng, 0.15f), at, 0.35f);
        }
        if (thud > 0.0f) {
            Buffer t = Make(0.25f);
            Dsp::Svf lp;
            lp.Set(300, 0.7f, kRate);
            for (size_t i = 0; i < t.size(); ++i)
                t[i] = (std::sin(Dsp::kTwoPi * 85.0f * T(i)) + lp.Low(rng.Signed()) * 2.0f) * Dsp::Hit(T(i), 0.002f, 0.12f);
            AddAt(b, t, r.Num("thudAt", 0.0f), thud);
        }
        const float ping = r.Num("ping", 0.0f);
        // The bell comes one gap after the last click: with 2 clicks and a gap of 0.09 it sounds
        // at 0.18 s.
        if (ping > 0.0f) AddAt(b, Note(r.Num("pingHz", 1760), 0.02f, "bell", 0.3f), clicks * gap, ping);
        return b;
    }

    static Buffer Whoosh(const SoundRecipe& r, Dsp::Rng& rng) {
        const float len = r.Num("len", 0.5f), from = r.Num("from", 400), to = r.Num("to", 2400);
        Buffer b = Make(len + 0.05f);
        Dsp::Svf bp;
        for (size_t i = 0; i < b.size(); ++i) {
            const float t = T(i), p = std::min(1.0f, t / len);
            bp.Set(from * std::pow(to / from, p), 1.5f, kRate);
            // The half sine rises from zero, peaks midway and is back at zero when p reaches 1,
            // which leaves the last 50 ms practically silent.
            b[i] = bp.Band(rng.Signed()) * std::sin(Dsp::kPi * p);
        }
        const auto notes = r.Pairs("notes", 0.08f);
        float at = r.Num("notesAt", 0.0f);
        for (auto& [note, dur] : notes) {
            AddAt(b, Note(Dsp::MidiToHz(note), dur, "bell", 0.4f), at, 0.25f);
            at += dur;
        }
        if (!notes.empty()) b.resize(std::max(b.size(), static_cast<size_t>((at + 0.45f) * kRate)), 0.0f);
        return b;
    }

    // Glittering rising bell notes from a major scale.
    static Buffer Sparkle(const SoundRecipe& r, Dsp::Rng& rng) {
        const float len = r.Num("len", 0.8f), root = r.Num("root", 76);
        const int count = static_cast<int>(r.Num("count", 10));
        Buffer b = Make(len + 0.5f);
        // Semitones above root, five steps to the octave over two octaves; the last index is 10.
        const int scale[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21, 24};
        for (int k = 0; k < count; ++k) {
            // The max keeps a single note from dividing by zero; it then sits at p = 0.
            const float p = static_cast<float>(k) / std::max(1, count - 1);
            // Int(0, 2) yields 0 or 1, so each note may skip one step up. The last note has p = 1
            // and lands on degree 9 or 10, which is 21 or 24 semitones above root. The min guards
            // the end of the table.
            const int degree = std::min(10, static_cast<int>(p * 9.0f) + rng.Int(0, 2));
            AddAt(b, Note(Dsp::MidiToHz(root + scale[degree]), 0.02f, "bell", 0.35f), p * len, rng.Range(0.2f, 0.35f));
        }
        if (r.Num("swell", 0.0f) > 0.0f) {
            Buffer wh = Make(len);
            Dsp::Svf bp;
            for (size_t i = 0; i < wh.size(); ++i) {
                const float p = T(i) / len;
                // The noise sweeps from 800 up to 4800 Hz while its level grows with the square of
                // p, so it builds late.
                bp.Set(800 * std::pow(6.0f, p), 1.2f, kRate);
                wh[i] = bp.Band(rng.Signed()) * p * p;
            }
            AddAt(b, wh, 0.0f, r.Num("swell", 0.0f));
        }
        return b;
    }

    static Buffer Flutter(const SoundRecipe& r, Dsp::Rng& rng) {
        const float len = r.Num("len", 1.2f);
        Buffer b = Make(len + 0.3f);
        Dsp::Svf bp;
        bp.Set(900, 1.0f, kRate);
        for (size_t i = 0; i < b.size(); ++i) {
            const float t = T(i);
            // Eleven wing beats a second; dividing cyc by 11 again gives the seconds since the
            // last beat for the decay.
            float cyc = t * 11.0f;
            cyc -= std::floor(cyc);
            b[i] = bp.Band(rng.Signed()) * Dsp::Decay(cyc / 11.0f, 0.05f) * Dsp::Gate(t, 0.01f, len * 0.5f, len * 0.4f) * 1.5f;
        }
        // A soft "aah" chord over the wings.
        const float chord[] = {60, 64, 67, 72};
        // Every chord note gets its own filters and phase, so the four voices do not disturb each
        // other's state.
        for (float note : chord) {
            Buffer pad = Make(len);
            Dsp::Svf f1, f2;
            f1.Set(750, 5.0f, kRate);
            f2.Set(1150, 6.0f, kRate);
            float phase = 0.0f;
            const float hz = Dsp::MidiToHz(note);
            for (size_t i = 0; i < pad.size(); ++i) {
                const float t = T(i);
                phase += hz * (1.0f + 0.004f * std::sin(Dsp::kTwoPi * 5.0f * t)) / kRate;
                phase -= std::floor(phase);
                const float s = Dsp::Saw(phase, hz / kRate);
                pad[i] = (f1.Band(s) + 0.6f * f2.Band(s)) * Dsp::Gate(t, 0.25f, len * 0.4f, len * 0.35f);
            }
            // The pad starts 0.1 s in and lasts len, which fits the 0.3 s of extra room in b.
            AddAt(b, pad, 0.1f, 0.25f);
        }
        return b;
    }

    static Buffer SlowMo(const SoundRecipe& r, Dsp::Rng& rng) {
        const float len = r.Num("len", 1.4f);
        Buffer b = Make(len + 0.2f);
        Dsp::Svf bp;
        float phase = 0.0f;
        for (size_t i = 0; i < b.size(); ++i) {
            const float t = T(i), p = std::min(1.0f, t / len);
            // The square root makes the pitch drop fast at first and then level out: a quarter of
            // the way through it is already at about 152 Hz, halfway in octaves from 420 to 55.
            const float hz = 420.0f * std::pow(55.0f / 420.0f, std::sqrt(p));
            phase += hz / kRate;
            phase -= std::floor(phase);
            bp.Set(3000 * std::pow(0.1f, p), 1.0f, kRate);
            // Rises to full at 30% of the length and falls to zero at the end, so the sweep leaves
            // the low tone on its own.
            const float swell = p < 0.3f ? p / 0.3f : 1.0f - (p - 0.3f) / 0.7f;
            b[i] = (Dsp::Saw(phase, hz / kRate) * 0.35f + bp.Band(rng.Signed()) * 1.2f) * swell +
                   std::sin(Dsp::kTwoPi * 45.0f * t) * Dsp::Hit(t - 0.25f, 0.05f, 0.9f) * 0.6f;
        }
        return b;
    }

    static Buffer Magnet(const SoundRecipe& r, Dsp::Rng& rng) {
        // Nothing here draws from the random source, so the seed does not change this sound.
        const float len = r.Num("len", 1.0f);
        Buffer b = Make(len + 0.4f);
        float phase = 0.0f;
        for (size_t i = 0; i < b.size(); ++i) {
            const float t = T(i), p = std::min(1.0f, t / len);
            const float hz = 110.0f * std::pow(2.0f, p);
            phase += hz / kRate;
            phase -= std::floor(phase);
            b[i] = Dsp::Saw(phase, hz / kRate) * (0.6f + 0.4f * std::sin(Dsp::kTwoPi * 12.0f * t)) * Dsp::Gate(t, 0.05f, len * 0.7f, 0.3f) * 0.4f;
        }
        Dsp::OnePole lp;
        lp.Set(1800, kRate);
        // Filtering happens before the bells are added, so the hum is dulled while they stay
        // bright.
        for (float& v : b) v = lp.Low(v);
        // Five bells, each three semitones above the last and 70 ms later, climb an octave from
        // note 84 to 96.
        for (int k = 0; k < 5; ++k) AddAt(b, Note(Dsp::MidiToHz(84 + 3 * k), 0.02f, "bell", 0.25f), len * 0.5f + 0.07f * k, 0.2f);
        (void)rng;
        return b;
    }

    static Buffer Rattle(const SoundRecipe& r, Dsp::Rng& rng) {
        const float len = r.Num("len", 0.35f);
        Buffer b = Make(len + 0.6f);
        // The number of ticks is fixed, so a shorter len packs them more densely.
        for (int k = 0; k < 18; ++k) AddAt(b, Tick(rng.Range(2500, 4500), 0.012f, rng), rng.Range(0.0f, len), rng.Range(0.2f, 0.5f));
        const auto notes = r.Pairs("notes", 0.1f);
        // The notes begin where the rattle ends and share the 0.6 s of extra room; ringing past
        // that is cut.
        float at = len;
        for (auto& [note, dur] : notes) {
            AddAt(b, Note(Dsp::MidiToHz(note), dur, "bell", 0.4f), at, 0.3f);
            at += dur;
        }
        return b;
    }

    // Ignition "whoomp" (and, with `down`, the sputter of switching off).
    static Buffer Ignite(const SoundRecipe& r, Dsp::Rng& rng) {
        const float len = r.Num("len", 0.7f);
        const bool down = r.Num("down", 0.0f) > 0.0f;
        Buffer b = Make(len + 0.1f);
        Dsp::Svf lp;
        float phase = 0.0f;
        for (size_t i = 0; i < b.size(); ++i) {
            const float t = T(i), p = std::min(1.0f, t / len);
            // Switching off closes the filter from 2650 to 150 Hz; igniting opens it from 200 to
            // 3000 Hz, quickly at first because of the square root.
            lp.Set(down ? 2500 * (1.0f - p) + 150 : 200 + 2800 * std::sqrt(p), 0.9f, kRate);
            phase += Dsp::kTwoPi * (down ? 90.0f : 60.0f + 60.0f * p) / kRate;
            // The sign of a 13 Hz sine switches the level between 1 and 0.68, which makes the
            // sputter, while the whole fades in a straight line to zero at len.
            const float env = down ? (1.0f - p) * (0.6f + 0.4f * (std::sin(Dsp::kTwoPi * 13.0f * t) > 0.0f ? 1.0f : 0.2f))
                                   : Dsp::Hit(t, 0.03f, len);
            b[i] = (lp.Low(rng.Signed()) * 2.5f + std::sin(phase) * 0.5f) * env;
        }
        return b;
    }
};

}  // namespace rv::sound
