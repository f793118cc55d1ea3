/*
 * Encodes short tones made in memory to WAV bytes and decodes them again, so no sound files are
 * needed. The good cases compare the clip that comes back with the one that went in. The bad cases
 * change or cut a well-formed image and check that the ContentError names both the file and the
 * fault.
 */
#include "platform/audio/WavFile.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/core/ContentError.h"
#include "platform/audio/AudioTestClips.h"

namespace rv {
namespace {

TEST(WavFile, EncodeThenDecodeKeepsFormatAndSamples) {
    for (int channels : {1, 2}) {
        auto clip = test::ToneClip("Tone_SFX", 0.25f, 22050, channels);
        auto back = WavFile::Decode(WavFile::Encode(*clip), "Tone_SFX.wav", "Tone_SFX");
        EXPECT_EQ(back->channels(), channels);
        EXPECT_EQ(back->frequency(), 22050);
        EXPECT_EQ(back->samples(), clip->samples());
        // 0.25 s at 22050 is 5512.5 frames, cut down to 5512. The clip is therefore about 0.00002
        // s short, which the tolerance allows.
        EXPECT_NEAR(back->length(), 0.25f, 1e-4f);
        EXPECT_EQ(back->name(), "Tone_SFX");
    }
}

TEST(WavFile, ALengthOnlyDecodeKeepsTheLengthAndNoSamples) {
    for (int channels : {1, 2}) {
        auto clip = test::ToneClip("Tone_SFX", 0.25f, 22050, channels);
        auto full = WavFile::Decode(WavFile::Encode(*clip), "Tone_SFX.wav", "Tone_SFX");
        // The last argument turns off keeping the samples. Frames and length must still match the
        // full decode exactly, so they cannot be worked out from the sample buffer.
        auto timed = WavFile::Decode(WavFile::Encode(*clip), "Tone_SFX.wav", "Tone_SFX", false);
        EXPECT_TRUE(timed->samples().empty());
        EXPECT_EQ(timed->frames(), full->frames());
        EXPECT_EQ(timed->length(), full->length());
        EXPECT_EQ(timed->channels(), channels);
        EXPECT_EQ(timed->name(), "Tone_SFX");
    }
    // A broken file is as broken without its samples.
    EXPECT_THROW(WavFile::Decode("RIFF....WAVEdata", "bad.wav", "bad", false), ContentError);
}

TEST(WavFile, AnEmptyDataChunkIsAClipWithNoSamples) {
    // Found by fuzzing: the copy of no samples passed a null buffer.
    auto silent = std::make_shared<AudioClip>("Silent", 1, 22050, std::vector<int16_t>{});
    auto back = WavFile::Decode(WavFile::Encode(*silent), "Silent.wav", "Silent");
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->samples().empty());
}

TEST(WavFile, SkipsUnknownChunksIncludingOddSizedOnes) {
    std::string image = WavFile::Encode(*test::ToneClip("T", 0.01f));
    // Insert a 3-byte "LIST" chunk (padded to 4) after the format chunk.
    std::string extra = std::string("LIST") + std::string("\x03\0\0\0", 4) + "abc" + std::string(1, '\0');
    // Byte 36 is where the format chunk ends: 12 bytes of file header and 24 of chunk. A reader
    // that stepped 3 bytes and not the padded 4 would look for the next chunk one byte too early.
    image.insert(36, extra);
    auto clip = WavFile::Decode(image, "t.wav", "T");
    // 0.01 s at the tone's default 48000 gives 480 frames.
    EXPECT_EQ(clip->frames(), 480);
}

TEST(WavFile, BadFilesNameTheFileAndTheFault) {
    const std::string good = WavFile::Encode(*test::ToneClip("T", 0.01f));
    // Overwrites bytes in a copy without changing its size, so each patched row has a single
    // fault. The two-byte values are given with a length because they contain a zero byte.
    auto patched = [&](size_t at, std::string bytes) {
        std::string s = good;
        s.replace(at, bytes.size(), bytes);
        return s;
    };
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"empty", "", "not a RIFF/WAVE file"},
        {"not riff", patched(0, "RIFX"), "not a RIFF/WAVE file"},
        {"float samples", patched(20, std::string("\x03\0", 2)), "is not PCM"},
        {"8-bit", patched(34, std::string("\x08\0", 2)), "only 16-bit PCM"},
        {"six channels", patched(22, std::string("\x06\0", 2)), "only mono and stereo"},
        {"truncated data", good.substr(0, good.size() - 10), "runs past the end"},
        {"no data", good.substr(0, 36), "no data chunk"},
    };
    for (const Case& c : cases) {
        try {
            WavFile::Decode(c.bytes, "Audio/SFX/Bad_SFX.wav", "Bad_SFX");
            // Notes the failure without leaving the loop, so the remaining rows are still tried.
            ADD_FAILURE() << c.what << ": decoded";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("Audio/SFX/Bad_SFX.wav"), std::string::npos) << c.what;
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

}  // namespace
}  // namespace rv
