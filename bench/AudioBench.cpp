// Cost of the audio system's frame step with 64 moving 3D sources, on the null output and on the
// OpenAL loopback output (which also mixes the frame's samples), and the cost of synthesising
// typical sounds at build time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "../tools/sound/EffectSynth.h"
#include "../tools/sound/MusicComposer.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/OpenALBackend.h"
#include "platform/scene/World.h"

namespace rv {
namespace {

// Both source benchmarks go through one routine that builds a world with a listener and 64
// emitters sharing one clip, then times moving the emitters and calling the audio system directly,
// so the other systems of a frame stay out of the figure. The two runs differ in the backend
// alone. The synthesis benchmarks stand apart: each fills in a recipe once and times repeated
// renders of it.
std::shared_ptr<AudioClip> LoopClip() {
    std::vector<int16_t> samples(48000);
    // A step of 0.0576 radians over 48000 samples gives about 2765 radians, or 440 cycles in the
    // one-second clip. The peak of 8000 fits int16_t, so the cast cannot overflow.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(8000 * std::sin(0.0576 * static_cast<double>(i)));
    return std::make_shared<AudioClip>("Loop_SFX", 1, 48000, std::move(samples));
}

void SourcesPerFrame(benchmark::State& state, bool loopback) {
    World world;
    std::unique_ptr<AudioBackend> backend;
    if (loopback) {
        std::string error;
        backend = OpenALBackend::Open(OpenALBackend::Mode::Loopback, AudioSystem::kVoices, error);
        if (!backend) {
            // The early return keeps the null backend from reaching the audio system when loopback
            // cannot be opened.
            state.SkipWithError(error.c_str());
            return;
        }
    } else {
        backend = std::make_unique<NullAudioBackend>(AudioSystem::kVoices);
    }
    AudioSystem* system = world.AddSystem<AudioSystem>(world, std::move(backend));
    world.CreateObject("Ears")->AddComponent<AudioListener>();
    auto clip = LoopClip();
    std::vector<SceneObject*> objects;
    for (int k = 0; k < 64; ++k) {
        SceneObject* o = world.CreateObject("Emitter");
        auto* s = o->AddComponent<AudioSource>();
        s->SetClip(clip);
        // The clip lasts one second, so without looping the sources would run out during a long
        // measurement.
        s->loop = true;
        s->spatialBlend = 1;
        s->Play();
        objects.push_back(o);
    }
    float t = 0;
    for (auto _ : state) {
        t += 1.0f / 60.0f;
        // Emitter k circles the origin at radius 20, k radians ahead of emitter 0. With t growing
        // by 1/60, each one moves about 0.33 units a frame.
        for (size_t k = 0; k < objects.size(); ++k)
            objects[k]->transform().SetPosition({20 * std::sin(t + k), 0, 20 * std::cos(t + k)});
        // No frame loop runs here, so the clock is advanced by hand before the audio step.
        world.time().BeginFrame(1.0f / 60.0f);
        system->OnAfterLateUpdate(world);
    }
    state.counters["voices"] = system->voicesInUse();
}

void BM_Audio64SourcesNull(benchmark::State& state) { SourcesPerFrame(state, false); }
void BM_Audio64SourcesLoopback(benchmark::State& state) { SourcesPerFrame(state, true); }
BENCHMARK(BM_Audio64SourcesNull);
BENCHMARK(BM_Audio64SourcesLoopback);

void BM_SynthesiseGunshot(benchmark::State& state) {
    sound::SoundRecipe r;
    r.kind = "sfx";
    r.name = "Weapons/Bench";
    r.recipe = "gunshot";
    for (auto _ : state) benchmark::DoNotOptimize(sound::EffectSynth::Render(r, 1));
}
BENCHMARK(BM_SynthesiseGunshot)->Unit(benchmark::kMillisecond);

void BM_SynthesiseMusic16Bars(benchmark::State& state) {
    sound::SoundRecipe r;
    r.kind = "music";
    r.name = "Bench";
    r.recipe = "music";
    r.params = {{"bars", "16"}, {"tempo", "120"}};
    for (auto _ : state) benchmark::DoNotOptimize(sound::MusicComposer::Render(r, 1));
}
BENCHMARK(BM_SynthesiseMusic16Bars)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rv
