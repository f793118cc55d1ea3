#pragma once
// One TrueType face at one pixel size (SDL2_ttf): measures UTF-8 runs and renders them to RGBA.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace rv {

class Font {
public:
    ~Font();
    // Null with `error` set when the file cannot be opened.
    static std::unique_ptr<Font> Open(const std::string& file, int pixelSize, std::string& error);

    int pixelSize() const { return size_; }
    int lineSkip() const;
    int height() const;
    // Advance width of a UTF-8 run in pixels. Remembered: texts that change (counters, timers)
    // come back to the same runs, and shaping a run again costs far more than looking it up.
    int Measure(const std::string& utf8) const;
    // White glyphs with coverage in alpha, `outline` pixels thick when > 0 (the run then grows by
    // 2 * outline each way). Writes into `rgba` (width x height, top row first) at x, y.
    void RenderInto(const std::string& utf8, int outline, std::vector<unsigned char>& rgba, int width, int height, int x,
                    int y) const;

private:
    Font() = default;
    _TTF_Font* font_ = nullptr;
    int size_ = 0;
    static constexpr size_t kMeasuredKept = 4096;  // forgotten all at once past this many runs
    mutable std::unordered_map<std::string, int> measured_;
};

}  // namespace rv
