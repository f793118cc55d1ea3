/*
 * Wraps one SDL_ttf face: opening it starts the library on first use, measuring caches widths by
 * text, and rendering blends a run into a caller's RGBA buffer. Measuring and rendering share the
 * same TTF_Font, so any style set for rendering must be undone afterwards.
 */
#include "platform/ui/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/core/Str.h"

namespace rv {

std::unique_ptr<Font> Font::Open(const std::string& file, int pixelSize, std::string& error) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = Str("SDL_ttf would not start: ", TTF_GetError());
        return nullptr;
    }
    TTF_Font* f = TTF_OpenFont(file.c_str(), std::max(1, pixelSize));
    if (!f) {
        error = Str("cannot open font \"", file, "\": ", TTF_GetError());
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    font->font_ = f;
    font->size_ = pixelSize;
    return font;
}

Font::~Font() {
    if (font_) TTF_CloseFont(font_);
}

int Font::lineSkip() const { return TTF_FontLineSkip(font_); }
int Font::height() const { return TTF_FontHeight(font_); }

int Font::Measure(const std::string& utf8) const {
    if (utf8.empty()) return 0;
    if (auto known = measured_.find(utf8); known != measured_.end()) return known->second;
    int w = 0, h = 0;
    // A run that cannot be measured counts as zero wide, and that result is cached like any other.
    if (TTF_SizeUTF8(font_, utf8.c_str(), &w, &h) != 0) w = 0;
    if (measured_.size() >= kMeasuredKept) measured_.clear();
    measured_.emplace(utf8, w);
    return w;
}

void Font::RenderInto(const std::string& utf8, int outline, std::vector<unsigned char>& rgba, int width, int height,
                      int x, int y) const {
    if (utf8.empty()) return;
    TTF_SetFontOutline(font_, std::max(0, outline));
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font_, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    // The outline is state of the shared face and would widen later measurements, so it is reset
    // before the failure check can return.
    TTF_SetFontOutline(font_, 0);
    if (!glyphs) return;
    // GLES has no BGRA upload: convert to byte-ordered RGBA.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!converted) return;
    SDL_LockSurface(converted);
    const auto* src = static_cast<const unsigned char*>(converted->pixels);
    for (int row = 0; row < converted->h; ++row) {
        int ty = y + row;
        // Pixels outside the buffer are skipped, so x and y may be negative or the run may
        // overhang the edges.
        if (ty < 0 || ty >= height) continue;
        for (int col = 0; col < converted->w; ++col) {
            int tx = x + col;
            if (tx < 0 || tx >= width) continue;
            const unsigned char* s = src + row * converted->pitch + col * 4;
            unsigned char* d = rgba.data() + (size_t(ty) * size_t(width) + size_t(tx)) * 4;
            d[0] = d[1] = d[2] = 255;
            // Keeping the larger coverage lets runs overlap: where 200 is already stored, a new 50
            // leaves 200, so transparent glyph borders erase nothing.
            d[3] = std::max(d[3], s[3]);
        }
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
}

}  // namespace rv
