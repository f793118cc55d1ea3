/*
 * Turns WAV file images into clips and clips back into images. Decode walks the chunks from byte
 * 12, takes channels and rate from the format chunk and returns at the first data chunk, so the
 * format must come before the data. Each size is checked against the bytes really present before
 * its body is read. Encode writes a fixed 44-byte header followed by the samples, and Write puts
 * that image on disk.
 */
#include "platform/audio/WavFile.h"

#include <cstdio>
#include <cstring>
#include <fstream>

#include "platform/core/ContentError.h"
#include "platform/core/Str.h"

namespace rv {

namespace {

// The caller must make sure four bytes are there. Going through uint8_t stops a byte such as 0xFF
// from being sign-extended over the others. Bytes 44 AC 00 00 give 0xAC44, which is 44100.
uint32_t ReadU32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t ReadU16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}
void PutU32(std::string& out, uint32_t v) {
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
}
void PutU16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

}  // namespace

std::shared_ptr<AudioClip> WavFile::Decode(const std::string& bytes, const std::string& fileName, std::string clipName,
                                           bool keepSamples) {
    auto fail = [&](size_t at, const std::string& what) { return ContentError(fileName, Str("byte ", at), what); };
    // The length test comes first so that both tags can be compared in full.
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        throw fail(0, "not a RIFF/WAVE file");

    int channels = 0, frequency = 0;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::string id = bytes.substr(at, 4);
        uint32_t size = ReadU32(bytes, at + 4);
        size_t body = at + 8;
        // Subtracting cannot wrap, because the loop condition guarantees body is within the file,
        // while adding size to body could overflow a 32-bit size_t.
        if (size > bytes.size() - body) throw fail(at, Str("chunk \"", id, "\" runs past the end of the file"));
        if (id == "fmt ") {
            // The fields read below reach up to byte 15 of the body.
            if (size < 16) throw fail(at, "format chunk too short");
            uint16_t format = ReadU16(bytes, body);
            channels = ReadU16(bytes, body + 2);
            frequency = static_cast<int>(ReadU32(bytes, body + 4));
            uint16_t bits = ReadU16(bytes, body + 14);
            if (format != 1) throw fail(body, Str("sample format ", format, " is not PCM"));
            if (bits != 16) throw fail(body + 14, Str(bits, "-bit samples; only 16-bit PCM is supported"));
            if (channels != 1 && channels != 2) throw fail(body + 2, Str(channels, " channels; only mono and stereo are supported"));
            // A stored rate too large for int turns negative in the cast and is caught here as
            // well.
            if (frequency <= 0 || frequency > 384000) throw fail(body + 4, Str("sample rate ", frequency, " is out of range"));
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) throw fail(at, "data chunk before the format chunk");
            // size / 2 counts samples and dividing by the channels gives frames: 176400 bytes of
            // stereo are 88200 samples or 44100 frames. The format check has already ruled out 0
            // channels.
            if (!keepSamples)
                return std::make_shared<AudioClip>(std::move(clipName), channels, frequency, static_cast<int64_t>(size / 2) / channels);
            std::vector<int16_t> samples(size / 2);
            if (!samples.empty())  // RIFF is little-endian, as our targets
                std::memcpy(samples.data(), bytes.data() + body, samples.size() * 2);
            return std::make_shared<AudioClip>(std::move(clipName), channels, frequency, std::move(samples));
        }
        // Unknown chunks are stepped over here too. A 5-byte chunk at 12 has its body at 20, and
        // the next one starts at 26.
        at = body + size + (size & 1u);  // chunks are padded to even sizes
    }
    throw fail(at, haveFormat ? "no data chunk" : "no format chunk");
}

std::string WavFile::Encode(const AudioClip& clip) {
    const uint32_t dataBytes = static_cast<uint32_t>(clip.samples().size() * 2);
    const uint16_t channels = static_cast<uint16_t>(clip.channels());
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // Counts everything after the first 8 bytes: the other 36 header bytes and the samples.
    PutU32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    PutU32(out, 16);
    PutU16(out, 1);
    PutU16(out, channels);
    PutU32(out, static_cast<uint32_t>(clip.frequency()));
    // Bytes per second, at 2 bytes a sample: 44100 Hz stereo gives 176400.
    PutU32(out, static_cast<uint32_t>(clip.frequency()) * channels * 2);
    PutU16(out, static_cast<uint16_t>(channels * 2));
    PutU16(out, 16);
    out += "data";
    PutU32(out, dataBytes);
    out.append(reinterpret_cast<const char*>(clip.samples().data()), dataBytes);
    return out;
}

bool WavFile::Write(const std::string& path, const AudioClip& clip) {
    const std::string temp = path + ".part";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        if (!file) return false;
        std::string image = Encode(clip);
        file.write(image.data(), static_cast<std::streamsize>(image.size()));
        // Flushing brings out buffered write errors, such as a full disk, before the rename can
        // replace a good file.
        if (!file.flush()) return false;
    }
    // The block above has closed the stream, so the complete file is what gets renamed.
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

}  // namespace rv
