// Build-time generator of every sound effect and music track the game plays, synthesised from
// the committed recipe file (content/Audio/Sounds.txt). Deterministic: a sound depends only on
// its recipe line, its name and the seed.
//
//   generate_sounds RECIPES OUTPUT_DIR [--seed N] [--only NAME]
//
// Effects go to OUTPUT_DIR/Audio/SFX/<name>_SFX.wav, music to OUTPUT_DIR/Audio/Music/<name>_MSC.wav.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavFile.h"
#include "sound/EffectSynth.h"
#include "sound/MusicComposer.h"
#include "sound/SoundRecipeBook.h"

namespace fs = std::filesystem;
using namespace rv;
using namespace rv::sound;

namespace {

// Samples beyond -1..1 are clipped before scaling, since converting a value too large for 16 bits
// would give garbage. Full scale is 32767 both ways, so -1 becomes -32767.
std::vector<int16_t> ToPcm(const std::vector<float>& x) {
    std::vector<int16_t> out(x.size());
    for (size_t i = 0; i < x.size(); ++i) {
        const float v = std::fmax(-1.0f, std::fmin(1.0f, x[i]));
        out[i] = static_cast<int16_t>(std::lrint(v * 32767.0f));
    }
    return out;
}

// Returns the exit code for bad arguments, so main can pass it straight on; failures while
// generating exit with 1.
int Usage() {
    std::fprintf(stderr, "usage: generate_sounds RECIPES OUTPUT_DIR [--seed N] [--only NAME]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string recipes = argv[1];
    const fs::path output = argv[2];
    // A fixed default, so runs without --seed repeat each other.
    uint64_t seed = 20240611;
    std::string only;
    for (int k = 3; k < argc; ++k) {
        std::string a = argv[k];
        // An option given last without its value fails this test and the next, and ends in the
        // usage text. The ++k below steps over the value.
        if (a == "--seed" && k + 1 < argc) {
            seed = std::stoull(argv[++k]);
        } else if (a == "--only" && k + 1 < argc) {
            only = argv[++k];
        } else {
            return Usage();
        }
    }
    const auto begin = std::chrono::steady_clock::now();
    try {
        std::vector<SoundRecipe> book = SoundRecipeBook::Load(recipes);
        int written = 0;
        double seconds = 0.0;
        for (const SoundRecipe& r : book) {
            // Skipped before rendering, so --only neither spends time on other recipes nor checks
            // their parameters.
            if (!only.empty() && r.name != only) continue;
            const bool music = r.kind == "music";
            std::vector<float> samples = music ? MusicComposer::Render(r, r.Seed(seed)) : EffectSynth::Render(r, r.Seed(seed));
            // Checked after Render but before writing, so a recipe with an unknown parameter stops
            // the run without leaving a sound file for it.
            if (auto unused = r.Unused(); !unused.empty())
                throw std::runtime_error(r.where() + ": unknown parameter \"" + unused.front() + "\" for recipe " + r.recipe);
            const fs::path file = output / "Audio" / (music ? "Music" : "SFX") / (r.name + (music ? "_MSC.wav" : "_SFX.wav"));
            fs::create_directories(file.parent_path());
            // Channel count and rate must match what the chosen renderer produced; a wrong value
            // would change the length and speed of the sound.
            const int channels = music ? 2 : 1;
            const int rate = music ? MusicComposer::kRate : EffectSynth::kRate;
            AudioClip clip(file.stem().string(), channels, rate, ToPcm(samples));
            if (!WavFile::Write(file.string(), clip)) throw std::runtime_error(file.string() + ": cannot write");
            seconds += clip.length();
            ++written;
        }
        // An empty recipe file, or an --only name that matches nothing, counts as a failure.
        if (written == 0) throw std::runtime_error(only.empty() ? recipes + ": no sounds" : "no sound named " + only);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        std::printf("generate_sounds: %d sounds, %.1f s of audio, generated in %.2f s\n", written, seconds, took);
        // The stamp stands for a full set, so a run limited by --only leaves it alone.
        if (only.empty()) {
            std::ofstream stamp(output / "Audio" / "sounds.stamp");
            stamp << written << " sounds\n";
        }
    } catch (const std::exception& e) {
        // Files written before the failure stay on disk, but this run does not reach the stamp.
        std::fprintf(stderr, "generate_sounds: %s\n", e.what());
        return 1;
    }
    return 0;
}
