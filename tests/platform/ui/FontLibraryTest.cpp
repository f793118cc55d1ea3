/*
 * Compares the fonts that FontLibrary hands out with SDL_ttf reading the same file directly, in
 * line height, run widths and drawn pixels, and then checks what happens when a face can't be
 * loaded. FileFont is the reference side of the comparison, and it asks SDL_ttf without going
 * through the library.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontLibrary.h"

namespace rv {
namespace {

// SDL_ttf's own reading of the face straight from the file: the fonts the library opens from
// one shared read must measure and draw every run exactly as it does, at every size.
struct FileFont {
    FileFont(const std::string& file, int size) {
        // SDL_ttf must be initialised before a font is opened, and this does it only if nothing
        // else has. A failed open leaves the font null, which the tests assert on before using it.
        if (!TTF_WasInit()) TTF_Init();
        font = TTF_OpenFont(file.c_str(), size);
    }
    ~FileFont() {
        if (font) TTF_CloseFont(font);
    }
    int Width(const std::string& run) const {
        int w = 0, h = 0;
        // A failed measurement gives -1, which no real width equals, so it can't pass for an empty
        // run.
        return TTF_SizeUTF8(font, run.c_str(), &w, &h) == 0 ? w : -1;
    }
    TTF_Font* font = nullptr;
};

TEST(FontLibraryFaces, FontsOfOneReadFaceMeasureAndDrawAsTheFileDoes) {
    FontLibrary fonts;
    const std::string file = fonts.directory() + "/" + FontLibrary::kDefaultFace + ".ttf";
    const std::vector<std::string> runs = {"GET READY !", "x3", "TRIPLE KILL", "1,675", "ÄÖÜ €", "A roll of bills $ 75"};
    // Size 20 comes twice, so a size asked for again after others have been opened is checked too.
    for (int size : {9, 20, 37, 64, 20}) {
        const Font* font = fonts.Get("", size);
        ASSERT_TRUE(font) << size;
        FileFont reference(file, size);
        ASSERT_TRUE(reference.font) << TTF_GetError();
        EXPECT_EQ(font->lineSkip(), TTF_FontLineSkip(reference.font)) << size;
        for (const std::string& run : runs) EXPECT_EQ(font->Measure(run), reference.Width(run)) << size << " " << run;
    }
    // The glyphs themselves: the coverage drawn from memory is the coverage drawn from the file.
    const Font* font = fonts.Get("", 31);
    ASSERT_TRUE(font);
    FileFont reference(file, 31);
    // With opaque white as the colour, the blended glyphs carry their coverage in the alpha
    // channel, which is the part compared below.
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(reference.font, "Bonus +100", SDL_Color{255, 255, 255, 255});
    ASSERT_TRUE(drawn);
    // RGBA32 fixes the byte order as red, green, blue, alpha on every platform, so alpha is byte 3
    // of each pixel.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    ASSERT_TRUE(rgba);
    std::vector<unsigned char> ours(size_t(rgba->w) * size_t(rgba->h) * 4, 0);
    font->RenderInto("Bonus +100", 0, ours, rgba->w, rgba->h, 0, 0);
    int differing = 0, covered = 0;
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x) {
            // Surface rows are pitch bytes apart and may be padded, while the rows of our buffer
            // are exactly width times four bytes, so the two are indexed differently.
            unsigned char want = static_cast<const unsigned char*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
            differing += ours[(size_t(y) * size_t(rgba->w) + size_t(x)) * 4 + 3] != want;
            covered += want > 0;
        }
    SDL_FreeSurface(rgba);
    // Two blank images would also agree, so the reference must contain some ink.
    EXPECT_GT(covered, 0);
    EXPECT_EQ(differing, 0);
}

TEST(FontLibraryFaces, AMissingOrEmptyFaceIsLoggedWithItsFileAndGivesNoFont) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "ravozi-font-library-test";
    std::filesystem::create_directories(dir);
    // Opening the stream is enough to create a file of zero bytes. Missing.ttf is never created.
    std::ofstream(dir / "Empty.ttf").flush();
    std::ofstream(dir / "Garbage.ttf") << "not a font at all";
    FontLibrary fonts;
    fonts.SetDirectory(dir.string());
    for (const char* face : {"Missing", "Empty", "Garbage"}) {
        // The capture is new for each face, so the single line expected below covers both sizes of
        // that face alone.
        LogCapture log;
        EXPECT_EQ(fonts.Get(face, 20), nullptr) << face;
        EXPECT_EQ(fonts.Get(face, 21), nullptr) << face;
        ASSERT_EQ(log.lines().size(), 1u) << face;  // once per face, not per size
        EXPECT_TRUE(log.Contains((dir / (std::string(face) + ".ttf")).string())) << log.lines()[0];
    }
    std::string error;
    EXPECT_EQ(Font::Open((dir / "Missing.ttf").string(), 20, error), nullptr);
    EXPECT_NE(error.find("Missing.ttf"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace rv
