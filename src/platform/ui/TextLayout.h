#pragma once
// Lines of a text for one font and width: explicit line breaks, word wrapping at spaces, and
// words wider than the line broken between characters (UTF-8 aware). All sizes in pixels.
#include <string>
#include <vector>

namespace rv {

class Font;

struct TextLine {
    std::string text;
    int width = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    int width = 0;     // widest line
    int height = 0;    // lines times the line skip
    int lineSkip = 0;

    // `wrapWidth` <= 0 keeps every line whole.
    static TextLayout Build(const Font& font, const std::string& utf8, int wrapWidth);
};

}  // namespace rv
