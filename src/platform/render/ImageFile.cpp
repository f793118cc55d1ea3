/*
 * Turns the bytes of a PNG into RGBA pixels, with checks that go from cheap to costly. Decode
 * bounds the file size, has PngFault walk the chunk lengths, reads the dimensions from the header,
 * and only then lets stb_image decode. Each failure leaves as a ContentError, so a returned Pixels
 * is complete.
 */
#include "platform/render/ImageFile.h"

#include <cstdint>
#include <cstring>
#include <limits>

#include <stb_image.h>

#include "platform/core/ContentError.h"
#include "platform/core/Str.h"

namespace rv {

namespace {

uint32_t BigEndian32(const unsigned char* p) {
    // The casts come before the shifts because a byte of 0x80 or more, promoted to int, would
    // overflow when shifted by 24.
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// Walks the chunks of a PNG: each must fit inside the file, and the last must be IEND. The
// decoder grows its buffers by what the chunks claim, so a claim beyond the file is refused here.
std::string PngFault(std::string_view bytes) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < 8 || std::memcmp(p, kSignature, 8) != 0) return "not a PNG picture";
    size_t at = 8;
    // Twelve bytes are a chunk's length, type and checksum. This condition also keeps the
    // subtraction below from wrapping under zero.
    while (at + 12 <= bytes.size()) {
        const uint32_t length = BigEndian32(p + at);
        if (length > bytes.size() - at - 12) return Str("a chunk at byte ", at, " claims ", length, " bytes the file does not hold");
        // Anything after IEND is ignored, and checksums are not compared here.
        if (std::memcmp(p + at + 4, "IEND", 4) == 0) return "";
        // A 13 byte first chunk moves at from 8 to 33. The 32-bit sum cannot wrap, since length
        // fits in a file that Decode has limited to the int range.
        at += 12 + length;
    }
    return "the picture is cut short (no IEND chunk)";
}

}  // namespace

ImageFile::Pixels ImageFile::Decode(std::string_view bytes, const std::string& file) {
    // stb_image takes the length as an int, so the size is checked before the cast.
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        throw ContentError(file, "", "the picture file is too large");
    if (std::string fault = PngFault(bytes); !fault.empty()) throw ContentError(file, "", fault);
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels))
        throw ContentError(file, "", Str("not a readable picture (", stbi_failure_reason(), ")"));
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        throw ContentError(file, "", Str("a ", width, "x", height, " picture is larger than ", kMaxSide, " pixels a side"));
    // The final 4 forces four channels whatever the file holds; channels still reports the file's
    // own count.
    unsigned char* decoded = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!decoded) throw ContentError(file, "", Str("not a readable picture (", stbi_failure_reason(), ")"));
    Pixels out;
    out.width = width;
    out.height = height;
    out.rgba.assign(decoded, decoded + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(decoded);
    return out;
}

}  // namespace rv
