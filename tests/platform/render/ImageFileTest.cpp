// Pictures are refused, naming the file, before the decoder is trusted with them: not a PNG, cut
// short, a chunk claiming more than the file holds (the decoder would grow its buffer to 2 GB),
// or a picture larger than the renderer takes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/BuildPaths.h"
#include "platform/core/ContentError.h"
#include "platform/render/ImageFile.h"

namespace rv {
namespace {

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A PNG header (signature and IHDR only) claiming width x height.
std::string HeaderOnly(uint32_t width, uint32_t height) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    auto be = [&](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<char>((v >> shift) & 0xff));
    };
    be(13);
    png += "IHDR";
    be(width);
    be(height);
    png += std::string("\x08\x06\x00\x00\x00", 5);
    be(0);  // checksum, not looked at before the size check
    return png;
}

TEST(ImageFile, RefusesWhatItCannotTrustAndNamesTheFile) {
    const std::string good = ReadBytes(std::string(RAVOZI_TEST_DATA) + "/ui/Sheet.png");
    std::string iend = HeaderOnly(9000, 16);
    iend += std::string("\x00\x00\x00\x00IEND\xae\x42\x60\x82", 12);
    struct Case {
        const char* what;
        std::string bytes;
        const char* expected;
    };
    const Case cases[] = {
        {"text", "this is not a picture", "not a PNG picture"},
        {"nothing", "", "not a PNG picture"},
        {"cut short", good.substr(0, good.size() / 2), "cut short"},
        {"a chunk beyond the file", ReadBytes(std::string(RAVOZI_TEST_DATA) + "/images/chunk_beyond_file.png"),
         "does not hold"},
        {"wider than the renderer takes", iend, "larger than 8192 pixels a side"},
    };
    for (const Case& c : cases) {
        try {
            ImageFile::Decode(c.bytes, "Textures/Odd.png");
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "Textures/Odd.png") << c.what;
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << c.what << ": " << e.what();
        }
    }
    ImageFile::Pixels pixels = ImageFile::Decode(good, "Sheet.png");
    EXPECT_EQ(pixels.width, 8);
    EXPECT_EQ(pixels.rgba.size(), static_cast<size_t>(pixels.width * pixels.height * 4));
}

}  // namespace
}  // namespace rv
