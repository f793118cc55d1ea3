/*
 * Plays generated tones through the audio system in a small world and checks what is heard and
 * what state the sources report. The loopback tests render the mix into memory and measure or
 * compare samples, while the null tests use a backend with four voices and look only at clocks and
 * voice counts. In both, changes to sources and listener are followed by world frames before the
 * result is read.
 */
#include "platform/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/app/FrameLoop.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTestClips.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/OpenALBackend.h"
#include "platform/scene/World.h"

namespace rv {
namespace {

// One frame is 800 sample frames at 48 kHz, the figure the capture test counts on.
constexpr float kFrame = 1.0f / 60.0f;

// A world with the loopback output (or the null output) and a listener at the origin facing +Z.
class AudioWorld {
public:
    explicit AudioWorld(bool loopback) {
        std::unique_ptr<AudioBackend> backend;
        if (loopback) {
            std::string error;
            auto al = OpenALBackend::Open(OpenALBackend::Mode::Loopback, 16, error);
            // Without a loopback device the constructor throws, so the test fails with the reason
            // instead of measuring nothing.
            if (!al) throw std::runtime_error("loopback device: " + error);
            // The raw pointer is taken before the move, because the backend is then handed over to
            // the audio system. It stays null in null mode, so Listen may be called only on a
            // loopback world.
            loopback_ = al.get();
            backend = std::move(al);
        } else {
            backend = std::make_unique<NullAudioBackend>(4);
        }
        system = world.AddSystem<AudioSystem>(world, std::move(backend));
        world.CreateObject("Ears")->AddComponent<AudioListener>();
    }
    AudioSource* Source(const std::string& name, Vector3 at, float seconds = 1.0f) {
        SceneObject* o = world.CreateObject(name);
        o->transform().SetPosition(at);
        auto* s = o->AddComponent<AudioSource>();
        s->SetClip(test::ToneClip(name, seconds));
        return s;
    }
    void Frames(int n) {
        for (int k = 0; k < n; ++k) FrameLoop::RunFrame(world, kFrame);
    }
    // Mean absolute level of each channel over `frames` rendered now.
    std::pair<double, double> Listen(int frames) {
        // Stereo samples are interleaved: left at 2f, right at 2f + 1.
        std::vector<float> out(static_cast<size_t>(frames) * 2);
        loopback_->Render(out.data(), frames);
        double l = 0, r = 0;
        for (int f = 0; f < frames; ++f) {
            l += std::fabs(out[2 * f]);
            r += std::fabs(out[2 * f + 1]);
        }
        return {l / frames, r / frames};
    }

    World world;
    AudioSystem* system = nullptr;
    OpenALBackend* loopback_ = nullptr;
};

TEST(AudioSystemLoopback, SourceToTheRightIsLouderOnTheRight) {
    AudioWorld w(true);
    AudioSource* s = w.Source("Tone", {10, 0, 0});
    s->spatialBlend = 1;
    s->loop = true;
    s->Play();
    w.Frames(2);
    // 4800 sample frames are 0.1 s, or 44 whole cycles of the 440 Hz tone, so the average does not
    // depend on where in the wave it starts.
    auto [left, right] = w.Listen(4800);
    EXPECT_GT(right, 0.01);
    EXPECT_GT(right, left * 3) << "left " << left << " right " << right;

    // Turning the listener around puts the source on the left.
    w.world.Find("Ears")->transform().SetEulerAngles({0, 180, 0});
    // The new rotation needs a frame to reach the mixer before listening again.
    w.Frames(1);
    auto [left2, right2] = w.Listen(4800);
    EXPECT_GT(left2, right2 * 3);
}

TEST(AudioSystemLoopback, LinearRolloffReachesSilenceAtMaxDistance) {
    AudioWorld w(true);
    AudioSource* s = w.Source("Tone", {0, 0, 5});
    s->spatialBlend = 1;
    s->loop = true;
    s->rolloffMode = AudioRolloffMode::Linear;
    s->minDistance = 5;
    s->maxDistance = 50;
    s->Play();
    w.Frames(2);
    auto near = w.Listen(4800);
    // Halfway between the two distances: (50 - 27.5) / (50 - 5) = 0.5.
    s->transform().SetPosition({0, 0, 27.5f});
    w.Frames(1);
    auto mid = w.Listen(4800);
    s->transform().SetPosition({0, 0, 50});
    w.Frames(1);
    auto far = w.Listen(4800);
    EXPECT_GT(near.first + near.second, 0.02);
    // Dividing by the near level cancels the loudness of the tone itself.
    EXPECT_NEAR((mid.first + mid.second) / (near.first + near.second), 0.5, 0.05);
    EXPECT_EQ(far.first + far.second, 0.0);
}

TEST(AudioSystemLoopback, RenderingTwiceGivesTheSameSamples) {
    auto run = [] {
        AudioWorld w(true);
        // Capture is switched on before the first frame so that it holds the whole run.
        w.loopback_->SetCapture(true);
        AudioSource* s = w.Source("Tone", {3, 0, 4}, 0.3f);
        s->spatialBlend = 1;
        s->Play();
        w.Frames(30);
        // The samples are returned by value, so they outlive the world built inside the lambda.
        return w.loopback_->captured();
    };
    auto a = run(), b = run();
    // The 0.3 s clip ends after 18 of the 30 frames, so the silence after it is compared too.
    ASSERT_EQ(a.size(), 30u * 800u * 2u);
    EXPECT_EQ(a, b);
}

TEST(AudioSystemLoopback, OneShotEndsWithItsPlaybackAndCanRemoveItself) {
    AudioWorld w(true);
    AudioSource* s = w.Source("Short", {0, 0, 0}, 0.25f);
    s->destroyWhenFinished = true;
    // The source will delete itself, after which the raw pointer must not be used. The Ref turns
    // false instead.
    Ref<AudioSource> ref(s);
    s->Play();
    w.Frames(10);
    ASSERT_TRUE(ref);
    EXPECT_TRUE(ref->isPlaying());
    // Ten frames give nine frames of playing time, since the clock starts with the first mix.
    EXPECT_NEAR(ref->time(), 9 * kFrame, 1e-4f);
    w.Frames(8);  // 0.25 s is 15 frames
    EXPECT_FALSE(ref) << "a finished one-shot removes itself";
}

TEST(AudioSystemNull, TracksStateAndTimeWithoutADevice) {
    AudioWorld w(false);
    AudioSource* s = w.Source("Tone", {0, 0, 0}, 1.0f);
    s->pitch = 2.0f;
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    // 15 counted frames of 1/60 s at pitch 2 move the clip on by 0.5 s.
    w.Frames(16);  // the clock starts with the first mix, then runs at twice real time
    EXPECT_NEAR(s->time(), 0.5f, 1e-3f);
    // Now 29 frames have counted: 29 / 60 * 2 is about 0.97 s, just short of the 1 s clip. The two
    // frames after that pass its end.
    w.Frames(14);
    EXPECT_TRUE(s->isPlaying());
    w.Frames(2);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
}

TEST(AudioSystemNull, CountedLoopAtHalfPitchPlaysEveryTime) {
    // Two plays of a 0.5 s clip at pitch 0.5 last 2 s of real time.
    AudioWorld w(false);
    AudioSource* s = w.Source("Tone", {0, 0, 0}, 0.5f);
    s->loop = true;
    s->pitch = 0.5f;
    s->SetPlayCount(2);
    s->Play();
    // 119 counted frames are about 1.98 s, just under the 2 s total; two more make about 2.02 s.
    w.Frames(120);
    EXPECT_TRUE(s->isPlaying());
    w.Frames(2);
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSystemNull, VoicesGoToTheMostImportantSources) {
    AudioWorld w(false);  // four voices
    std::vector<AudioSource*> low;
    for (int k = 0; k < 4; ++k) {
        low.push_back(w.Source("Low", {0, 0, 0}));
        low.back()->priority = 200;
        low.back()->loop = true;
        low.back()->Play();
    }
    w.Frames(1);
    EXPECT_EQ(w.system->voicesInUse(), 4);
    AudioSource* music = w.Source("Music", {0, 0, 0});
    // A lower number is more important, so 1 takes a voice from one of the sources at 200.
    music->priority = 1;
    music->loop = true;
    music->Play();
    w.Frames(1);
    EXPECT_TRUE(music->hasVoice());
    // Five sources share four voices. The four low ones are equal, so the test does not say which
    // of them loses its voice.
    int silenced = 0;
    for (AudioSource* s : low) silenced += s->hasVoice() ? 0 : 1;
    EXPECT_EQ(silenced, 1);
    // The silenced one still plays on its clock and gets a voice back when one frees up.
    music->Stop();
    w.Frames(1);
    for (AudioSource* s : low) EXPECT_TRUE(s->hasVoice() && s->isPlaying());
}

TEST(AudioSystemNull, SourceEndsWithItsObject) {
    AudioWorld w(false);
    AudioSource* s = w.Source("Tone", {0, 0, 0});
    s->loop = true;
    s->Play();
    w.Frames(1);
    EXPECT_EQ(w.system->playingCount(), 1);
    w.world.Destroy(s->gameObject());
    // The source is never stopped by hand; destroying its object must both end the playback and
    // free the voice.
    w.Frames(2);
    EXPECT_EQ(w.system->playingCount(), 0);
    EXPECT_EQ(w.system->voicesInUse(), 0);
}

}  // namespace
}  // namespace rv
