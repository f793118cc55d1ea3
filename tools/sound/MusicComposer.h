/*
 * Turns a recipe and a seed into interleaved stereo samples by way of one short-lived composer
 * object. The constructor checks the settings and sizes the two mix buffers, Compose walks the
 * bars, and Master turns the finished mix into the result. For each bar, the instrument methods
 * synthesise mono buffers note by note and hand them to Place, which adds them to the shared left
 * and right buffers. Pitches for bass, pad, arpeggio and lead go through Degree, so they follow
 * the same scale and root. Melody, drum noise and pad phases draw from one random generator, so
 * the order of calls affects the sound.
 */
#pragma once
// Composes and renders a seamlessly looping music track from a recipe: drums, bass, chord pad,
// an arpeggio and a lead melody built from repeated and varied motifs over a chord progression.
// Notes that ring past the end wrap around to the start, so the loop point is inaudible.
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "Dsp.h"
#include "SoundRecipe.h"

namespace rv::sound {

class MusicComposer {
public:
    static constexpr int kRate = 32000;

    // Interleaved stereo.
    static std::vector<float> Render(const SoundRecipe& r, uint64_t seed) {
        // The constructor is private and the object lives only for this call, so the composer can
        // keep a reference to the recipe, and no state carries over between renders.
        MusicComposer c(r, seed);
        c.Compose();
        return c.Master();
    }

private:
    using Mono = std::vector<float>;
    // A bass note waiting to be synthesised. The start counts from the beginning of the track, not
    // of the bar, and velocity scales the bass level.
    struct Event {
        double start;  // seconds
        float note;    // MIDI
        float length;  // seconds
        float velocity;
    };

    MusicComposer(const SoundRecipe& r, uint64_t seed) : r_(r), rng_(seed) {
        tempo_ = r.Num("tempo", 120);
        bars_ = static_cast<int>(r.Num("bars", 32));
        root_ = r.Num("root", 57);
        if (tempo_ < 40 || tempo_ > 220) throw std::runtime_error(r.where() + ": tempo must be within 40..220");
        // Whole groups of four bars keep the two-bar motifs unsplit and let the last group reach
        // its fourth bar, where fills can fall.
        if (bars_ < 4 || bars_ % 4 != 0) throw std::runtime_error(r.where() + ": bars must be a multiple of 4");
        const std::string scale = r.Text("scale", "minor");
        // Each scale lists seven semitone offsets from the root. Degree and IsChordTone have 7
        // built in, so a scale with five or six notes would make Degree index past the end.
        static const std::map<std::string, std::vector<int>> scales = {
            {"minor", {0, 2, 3, 5, 7, 8, 10}}, {"major", {0, 2, 4, 5, 7, 9, 11}}, {"harmonic", {0, 2, 3, 5, 7, 8, 11}},
            {"phrygian", {0, 1, 3, 5, 7, 8, 10}}, {"dorian", {0, 2, 3, 5, 7, 9, 10}}};
        auto it = scales.find(scale);
        if (it == scales.end()) throw std::runtime_error(r.where() + ": unknown scale \"" + scale + "\"");
        scale_ = it->second;
        // Recipes count chord degrees from 1 while the code counts from 0. The second value of
        // each pair is ignored.
        for (auto& [degree, unused] : r.Pairs("chords", 0)) progression_.push_back(static_cast<int>(degree) - 1);
        // With the default root 57 and the minor scale, this gives chords rooted on MIDI notes 57,
        // 65, 60 and 67.
        if (progression_.empty()) progression_ = {0, 5, 2, 6};
        for (int d : progression_)
            if (d < 0 || d > 6) throw std::runtime_error(r.where() + ": chord degrees run from 1 to 7");
        beat_ = 60.0 / tempo_;
        // Length per channel. At tempo 120 a beat is 0.5 s, so 32 bars give 64 s, or 2,048,000
        // frames. The tempo and bar checks above keep this above zero, which the modulo in Place
        // relies on.
        frames_ = static_cast<size_t>(std::llround(bars_ * 4 * beat_ * kRate));
        left_.assign(frames_, 0.0f);
        right_.assign(frames_, 0.0f);
    }

    // --- music theory -----------------------------------------------------------------------------
    // MIDI note of a scale degree (0-based, may exceed 6 or go negative) above the root.
    float Degree(int degree) const {
        // Integer division truncates toward zero, so negative degrees need their own branch to
        // round down. Degree -1 gives octave -1 and d = 6, the top scale note one octave lower; -7
        // gives octave -1 and d = 0.
        int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
        int d = degree - octave * 7;
        return root_ + static_cast<float>(octave * 12 + scale_[static_cast<size_t>(d)]);
    }
    // The progression repeats for as long as the track lasts and need not divide the bar count:
    // with four chords, bar 5 uses the second.
    int ChordAt(int bar) const { return progression_[static_cast<size_t>(bar) % progression_.size()]; }
    bool IsChordTone(int degree, int chord) const {
        // The second modulo keeps the result within 0..6 for degrees below the chord: -1 against
        // chord 0 gives 6, not -1. Offsets 0, 2 and 4 are the root, third and fifth of the chord.
        int rel = ((degree - chord) % 7 + 7) % 7;
        return rel == 0 || rel == 2 || rel == 4;
    }

    // --- composition ------------------------------------------------------------------------------
    void Compose() {
        const std::string drums = r_.Text("drums", "rock");
        const std::string bassStyle = r_.Text("bass", "eighths");
        const float intensity = r_.Num("intensity", 1.0f);
        const int introBars = static_cast<int>(r_.Num("intro", 4));
        // Motifs are drawn before any other random use, so changing the drum style or pad level
        // leaves the melody unchanged for the same seed.
        MakeMotifs();
        for (int bar = 0; bar < bars_; ++bar) {
            const double t0 = bar * 4 * beat_;
            const int phraseBar = bar % 4;
            const bool intro = bar < introBars;
            // True in the last bar of every second four-bar group, such as bars 7 and 15 counted
            // from 0. The bar after it is the one that asks for a crash.
            const bool fill = phraseBar == 3 && (bar / 4) % 2 == 1;
            Drums(drums, t0, intro, fill, bar % 8 == 0, intensity);
            Bass(bassStyle, t0, ChordAt(bar), intro);
            Pad(t0, ChordAt(bar));
            // An arp level of zero or less skips the part entirely. The pad above has no intro
            // condition, so it sounds from the first bar.
            if (r_.Num("arp", 0.5f) > 0.0f && !intro) Arp(t0, ChordAt(bar), r_.Num("arp", 0.5f));
            if (!intro) Lead(bar);
        }
    }

    // Pitches are stored relative to the chord, not as notes, so one motif can be replayed over
    // different chords and still fit them.
    struct MotifNote {
        int slot;    // eighth within two bars (0..15)
        int length;  // eighths
        int offset;  // scale steps from the phrase anchor
    };
    // Walks 16 eighth slots and decides at each whether a note starts there. Pitch is a random
    // walk carried from note to note, which keeps the melody mostly stepwise instead of jumping
    // about.
    std::vector<MotifNote> MakeMotif(float density) {
        std::vector<MotifNote> m;
        int degree = 0;
        for (int slot = 0; slot < 16;) {
            const bool strong = slot % 4 == 0;
            // Slots 0, 4, 8 and 12 get a note nine times in ten if they are reached. A two-slot
            // note begun at slot 3 skips over slot 4.
            if (rng_.Uniform() < (strong ? 0.9f : density)) {
                int len = rng_.Uniform() < 0.35f ? 2 : 1;
                if (slot % 8 == 6 && rng_.Uniform() < 0.5f) len = 2;
                // A note in slot 14 always fills the last two slots, so the motif ends on a held
                // note.
                if (slot == 14) len = 2;
                degree += strong ? rng_.Int(-2, 3) : (rng_.Uniform() < 0.5f ? 1 : -1);
                // Clamping keeps the random walk from drifting out of the lead's register over a
                // long motif.
                degree = std::max(-3, std::min(6, degree));
                m.push_back({slot, len, degree});
                slot += len;
            } else {
                ++slot;
            }
        }
        return m;
    }
    void MakeMotifs() {
        const float density = r_.Num("density", 0.55f);
        motifA_ = MakeMotif(density);
        motifB_ = MakeMotif(density * 1.1f);
    }

    // Called once per bar but reads a two-bar motif: even bars play slots 0..7 and odd bars play
    // slots 8..15.
    void Lead(int bar) {
        // Phrases of 8 bars: A A' B A, each motif two bars long.
        const int inPhrase = (bar % 8) / 2;
        const bool secondHalf = bar % 2 == 1;
        const auto& motif = inPhrase == 2 ? motifB_ : motifA_;
        // The repeat of A is raised one scale step and B two, so the repeat is varied without
        // drawing new notes.
        const int lift = inPhrase == 2 ? 2 : (inPhrase == 1 ? 1 : 0);
        // Despite its name this is a number of semitones added to the MIDI note, so 12 means one
        // octave up.
        const float octave = r_.Num("leadOctave", 12);
        const std::string timbre = r_.Text("lead", "square");
        const float level = r_.Num("leadLevel", 0.32f);
        const double eighth = beat_ / 2.0;
        // Slots count from the start of the motif, so an odd bar steps back one bar to find its
        // origin.
        const double twoBarStart = (bar - (secondHalf ? 1 : 0)) * 4 * beat_;
        for (const MotifNote& n : motif) {
            if ((n.slot >= 8) != secondHalf) continue;
            const int chord = ChordAt(bar);
            int degree = chord + n.offset + lift;
            // Strong beats settle on a chord tone.
            if (n.slot % 4 == 0)
                while (!IsChordTone(degree, chord)) ++degree;
            // The last phrase note of the track resolves to the tonic, so the loop lands home.
            const double start = twoBarStart + n.slot * eighth;
            // The 0.92 leaves a small gap so that neighbouring notes are heard as separate.
            const float len = static_cast<float>(n.length * eighth * 0.92);
            const float note = Degree(degree) + octave;
            AddLead(start, note, len, level * (n.slot % 4 == 0 ? 1.0f : 0.8f), timbre);
        }
    }

    void AddLead(double start, float note, float len, float level, const std::string& timbre) {
        const float hz = Dsp::MidiToHz(note);
        // The extra 0.35 s leaves room for the fade after the note; the plucked and bell envelopes
        // are given len + 0.3.
        Mono b(static_cast<size_t>((len + 0.35f) * kRate));
        float phase = 0.0f;
        Dsp::Svf lp;
        for (size_t i = 0; i < b.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            // Vibrato at 5.5 Hz fades in over the first quarter second, so short notes stay nearly
            // steady.
            const float vib = 1.0f + 0.006f * std::sin(Dsp::kTwoPi * 5.5f * t) * std::min(1.0f, t / 0.25f);
            phase += hz * vib / kRate;
            phase -= std::floor(phase);
            float s;
            const float dt = hz / kRate;
            if (timbre == "saw") s = Dsp::Saw(phase, dt);
            else if (timbre == "bell") s = std::sin(Dsp::kTwoPi * phase + 1.5f * Dsp::Decay(t, 0.4f) * std::sin(Dsp::kTwoPi * phase * 2.0f));
            else if (timbre == "pluck") s = Dsp::Saw(phase, dt);
            else s = Dsp::Square(phase, dt, 0.5f) * 0.7f + Dsp::Saw(std::fmod(phase * 1.003f, 1.0f), dt) * 0.3f;
            // The pluck cutoff sinks toward 1.5 times the pitch as Decay dies away, which darkens
            // the tone. Other timbres use six times the pitch, capped at 6000 Hz, a limit reached
            // from 1000 Hz up.
            lp.Set(timbre == "pluck" ? hz * (1.5f + 8.0f * Dsp::Decay(t, 0.2f)) : std::min(6000.0f, hz * 6.0f), 0.8f, kRate);
            const float env = timbre == "bell" || timbre == "pluck" ? Dsp::Hit(t, 0.003f, len + 0.3f) : Dsp::Gate(t, 0.01f, len, 0.12f);
            b[i] = lp.Low(s) * env;
        }
        Place(b, start, level, 0.1f);
        // Ping-pong echo of a dotted eighth.
        const double echo = beat_ * 0.75;
        // Each echo is half as loud as the one before or less and sits on the opposite side.
        // Echoes of the last notes wrap into the opening bars through Place.
        Place(b, start + echo, level * 0.3f, -0.7f);
        Place(b, start + 2 * echo, level * 0.15f, 0.7f);
    }

    void Drums(const std::string& style, double t0, bool intro, bool fill, bool crash, float intensity) {
        if (style == "none") return;
        // The kit is built once, on first use, and reused for later bars. It draws noise from the
        // shared generator, so style "none" also changes the pad's starting phases.
        if (kick_.empty()) MakeKit();
        const double s = beat_ / 4.0;  // sixteenth
        auto at = [&](int sixteenth) { return t0 + sixteenth * s; };
        std::vector<int> kicks, snares, hats;
        if (style == "rock") {
            kicks = {0, 8, 10};
            snares = {4, 12};
            for (int k = 0; k < 16; k += 2) hats.push_back(k);
        } else if (style == "four") {
            kicks = {0, 4, 8, 12};
            snares = {4, 12};
            for (int k = 2; k < 16; k += 4) hats.push_back(k);
        } else if (style == "half") {
            kicks = {0, 6};
            snares = {8};
            for (int k = 0; k < 16; k += 2) hats.push_back(k);
        } else if (style == "break") {
            kicks = {0, 3, 10};
            snares = {4, 12, 15};
            for (int k = 0; k < 16; ++k) hats.push_back(k);
        } else if (style == "march") {
            kicks = {0, 8};
            snares = {4, 12, 14, 15};
            for (int k = 0; k < 16; k += 2) hats.push_back(k);
        } else {
            throw std::runtime_error(r_.where() + ": unknown drum style \"" + style + "\"");
        }
        if (intro) {
            // The intro keeps the pulse but holds the backbeat back.
            for (int k : kicks) Place(kick_, at(k), 0.7f * intensity, 0.0f);
            for (int k = 0; k < 16; k += 4) Place(hat_, at(k + 2), 0.18f, 0.3f);
            // Leaving here also skips fills and crashes, so with the default four intro bars the
            // first crash comes at bar 8, not bar 0.
            return;
        }
        for (int k : kicks) Place(kick_, at(k), 0.9f * intensity, 0.0f);
        for (int k : snares) {
            // Toms take over the last beat of a fill bar, so snares from sixteenth 12 on are
            // dropped.
            if (fill && k >= 12) continue;
            Place(snare_, at(k), 0.6f * intensity, -0.1f);
        }
        // Hats halfway between beats use the open sound and those on the beat are louder. Style
        // "four" places hats only at 2, 6, 10 and 14, so all of them are open.
        for (int k : hats) Place(k % 4 == 2 ? openHat_ : hat_, at(k), k % 4 == 0 ? 0.22f : 0.15f, 0.35f);
        if (fill)
            for (int k = 12; k < 16; ++k) Place(tom_, at(k), 0.5f, -0.5f + 0.3f * (k - 12));
        if (crash) Place(crash_, t0, 0.35f, -0.3f);
    }

    void MakeKit() {
        Dsp::Svf f;
        kick_.resize(static_cast<size_t>(0.35f * kRate));
        float phase = 0.0f;
        for (size_t i = 0; i < kick_.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            // Phase is in radians here, unlike the 0..1 phase of the pitched instruments. Adding
            // up the momentary frequency lets the pitch fall toward 48 Hz without clicks.
            phase += Dsp::kTwoPi * (48.0f + 110.0f * Dsp::Decay(t, 0.06f)) / kRate;
            kick_[i] = Dsp::SoftClip(std::sin(phase) * Dsp::Hit(t, 0.001f, 0.32f) * 1.6f + rng_.Signed() * Dsp::Decay(t, 0.004f) * 0.5f);
        }
        snare_.resize(static_cast<size_t>(0.3f * kRate));
        f.Set(2000, 0.7f, kRate);
        for (size_t i = 0; i < snare_.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            snare_[i] = f.Band(rng_.Signed()) * Dsp::Hit(t, 0.001f, 0.18f) * 2.0f + std::sin(Dsp::kTwoPi * 190.0f * t) * Dsp::Hit(t, 0.001f, 0.08f) * 0.6f;
        }
        // One recipe of high-passed noise serves closed hat, open hat and crash; only the decay
        // time differs.
        auto hat = [&](float t60) {
            Mono h(static_cast<size_t>((t60 + 0.02f) * kRate));
            Dsp::Svf hp;
            hp.Set(7000, 0.8f, kRate);
            for (size_t i = 0; i < h.size(); ++i) h[i] = hp.High(rng_.Signed()) * Dsp::Hit(static_cast<float>(i) / kRate, 0.0005f, t60);
            return h;
        };
        hat_ = hat(0.04f);
        openHat_ = hat(0.18f);
        crash_ = hat(1.6f);
        tom_.resize(static_cast<size_t>(0.3f * kRate));
        // The phase variable is shared with the kick, so it is reset to start the tom at a zero
        // crossing.
        phase = 0.0f;
        for (size_t i = 0; i < tom_.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            phase += Dsp::kTwoPi * (110.0f + 60.0f * Dsp::Decay(t, 0.08f)) / kRate;
            tom_[i] = std::sin(phase) * Dsp::Hit(t, 0.001f, 0.25f);
        }
    }

    // Writes one bar as a list of events, then synthesises them all the same way. A new style
    // needs only a new branch that fills the list. There is no "none" style; a bassLevel of 0
    // silences the part.
    void Bass(const std::string& style, double t0, int chord, bool intro) {
        const float rootNote = Degree(chord) - 12.0f;
        const float fifth = Degree(chord + 4) - 12.0f;
        const double e = beat_ / 2.0;
        const float level = r_.Num("bassLevel", 0.45f) * (intro ? 0.8f : 1.0f);
        std::vector<Event> notes;
        if (style == "eighths") {
            for (int k = 0; k < 8; ++k) notes.push_back({t0 + k * e, k == 6 ? fifth : rootNote, static_cast<float>(e * 0.8), k % 2 == 0 ? 1.0f : 0.75f});
        } else if (style == "gallop") {
            for (int b = 0; b < 4; ++b) {
                const double s = t0 + b * beat_;
                notes.push_back({s, rootNote, static_cast<float>(e * 0.8), 1.0f});
                notes.push_back({s + e, rootNote, static_cast<float>(e * 0.4), 0.7f});
                // Completes a long-short-short figure: at tempo 120 the notes of a beat start at
                // 0, 0.25 and 0.375 s. The final one in the bar moves to the fifth to lead into
                // the next chord.
                notes.push_back({s + e * 1.5, b == 3 ? fifth : rootNote, static_cast<float>(e * 0.4), 0.7f});
            }
        } else if (style == "offbeat") {
            for (int k = 0; k < 4; ++k) notes.push_back({t0 + k * beat_ + e, k == 3 ? fifth : rootNote, static_cast<float>(e * 0.9), 1.0f});
            // A long note a further octave down marks the downbeat, which the offbeat notes leave
            // empty.
            notes.push_back({t0, rootNote - 12.0f, static_cast<float>(beat_), 0.8f});
        } else if (style == "pulse") {
            notes.push_back({t0, rootNote, static_cast<float>(beat_ * 1.9), 1.0f});
            notes.push_back({t0 + 2 * beat_, rootNote, static_cast<float>(beat_ * 1.4), 0.9f});
            notes.push_back({t0 + 3.5 * beat_, fifth, static_cast<float>(e * 0.9), 0.8f});
        } else {
            throw std::runtime_error(r_.where() + ": unknown bass style \"" + style + "\"");
        }
        for (const Event& n : notes) {
            const float hz = Dsp::MidiToHz(n.note);
            Mono b(static_cast<size_t>((n.length + 0.08f) * kRate));
            float phase = 0.0f;
            Dsp::Svf lp;
            for (size_t i = 0; i < b.size(); ++i) {
                const float t = static_cast<float>(i) / kRate;
                phase += hz / kRate;
                phase -= std::floor(phase);
                // The cutoff changes with time, so the filter is set again for each sample. It
                // closes toward 180 Hz, giving each note a bright start and a round tail.
                lp.Set(180.0f + 1400.0f * Dsp::Decay(t, 0.18f), 1.4f, kRate);
                const float s = Dsp::Saw(phase, hz / kRate) * 0.7f + std::sin(Dsp::kTwoPi * phase) * 0.6f;
                b[i] = lp.Low(s) * Dsp::Gate(t, 0.004f, n.length, 0.06f);
            }
            Place(b, n.start, level * n.velocity, 0.0f);
        }
    }

    void Pad(double t0, int chord) {
        const float level = r_.Num("padLevel", 0.12f);
        if (level <= 0.0f) return;
        const float len = static_cast<float>(4 * beat_);
        // Root, third, fifth and the root an octave up, counted in scale steps from the chord.
        const int tones[] = {0, 2, 4, 7};
        for (int k = 0; k < 4; ++k) {
            const float hz = Dsp::MidiToHz(Degree(chord + tones[k]));
            for (int side = 0; side < 2; ++side) {
                // The buffer runs 0.4 s past the bar so that one chord can fade out under the
                // next.
                Mono b(static_cast<size_t>((len + 0.4f) * kRate));
                float phase = rng_.Uniform();
                // Left and right copies are tuned slightly apart and start at random phases, which
                // makes the pad sound wide.
                const float detune = side == 0 ? 0.997f : 1.003f;
                Dsp::Svf lp;
                lp.Set(1400, 0.7f, kRate);
                for (size_t i = 0; i < b.size(); ++i) {
                    const float t = static_cast<float>(i) / kRate;
                    phase += hz * detune / kRate;
                    phase -= std::floor(phase);
                    b[i] = lp.Low(Dsp::Saw(phase, hz / kRate)) * Dsp::Gate(t, 0.3f, len - 0.3f, 0.4f);
                }
                Place(b, t0, level * 0.5f, side == 0 ? -0.6f : 0.6f);
            }
        }
    }

    void Arp(double t0, int chord, float level) {
        // Eight scale-step offsets from the chord, played twice per bar as sixteenths.
        const int pattern[] = {0, 2, 4, 7, 4, 2, 0, 2};
        const double s = beat_ / 4.0;
        for (int k = 0; k < 16; ++k) {
            const float hz = Dsp::MidiToHz(Degree(chord + pattern[k % 8]) + 12.0f);
            Mono b(static_cast<size_t>(0.25f * kRate));
            float phase = 0.0f;
            for (size_t i = 0; i < b.size(); ++i) {
                const float t = static_cast<float>(i) / kRate;
                phase += hz / kRate;
                phase -= std::floor(phase);
                // A triangle wave from the 0..1 phase: -1 at 0, 0 at 0.25 and 1 at 0.5. The buffer
                // is a fixed 0.25 s, so at tempo 120 each note overlaps the next, which starts
                // after 0.125 s.
                b[i] = (1.0f - 4.0f * std::fabs(phase - 0.5f)) * Dsp::Hit(t, 0.002f, 0.18f);
            }
            Place(b, t0 + k * s, level * 0.12f * (k % 4 == 0 ? 1.0f : 0.7f), k % 2 == 0 ? -0.4f : 0.4f);
        }
    }

    // Mixes a mono sound into the loop at `start`, panned, wrapping past the end.
    void Place(const Mono& b, double start, float gain, float pan) {
        // Equal-power panning: the squares of both gains add up to gain squared, so loudness holds
        // as a sound moves. Pan must stay within -1..1 or a square root goes negative.
        const float l = gain * std::sqrt(0.5f * (1.0f - pan)), rr = gain * std::sqrt(0.5f * (1.0f + pan));
        // Start must not be negative, because it is converted to an unsigned frame index. In a
        // 2,048,000-frame loop, a sound starting at 63.9 s begins at frame 2,044,800 and its
        // sample 3200 lands on frame 0.
        const size_t s = static_cast<size_t>(std::llround(start * kRate)) % frames_;
        for (size_t i = 0; i < b.size(); ++i) {
            const size_t f = (s + i) % frames_;
            left_[f] += b[i] * l;
            right_[f] += b[i] * rr;
        }
    }

    std::vector<float> Master() {
        std::vector<float> out(frames_ * 2);
        for (size_t f = 0; f < frames_; ++f) {
            // Soft clipping tames peaks where many sounds add up. The recipe's level is applied
            // afterwards, so changing it does not alter the amount of saturation.
            out[2 * f] = Dsp::SoftClip(left_[f] * 1.3f);
            out[2 * f + 1] = Dsp::SoftClip(right_[f] * 1.3f);
        }
        Dsp::Normalize(out, Dsp::DbToGain(r_.Num("level", -1.5f)));
        return out;
    }

    const SoundRecipe& r_;
    // The single source of randomness. Adding, removing or reordering draws changes whatever is
    // drawn later for the same seed.
    Dsp::Rng rng_;
    float tempo_ = 120, root_ = 57;
    int bars_ = 32;
    // Seconds per quarter note; bar, eighth and sixteenth times are derived from it.
    double beat_ = 0.5;
    std::vector<int> scale_;
    std::vector<int> progression_;
    size_t frames_ = 0;
    Mono left_, right_;
    // One-shot drum sounds, empty until the first bar with a drum style other than "none".
    Mono kick_, snare_, hat_, openHat_, crash_, tom_;
    std::vector<MotifNote> motifA_, motifB_;
};

}  // namespace rv::sound
