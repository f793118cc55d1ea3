/*
 * Splits UTF-8 text into measured lines for one font. Build cuts at newlines and hands each
 * paragraph to WrapParagraph, which fills lines word by word and calls BreakWord for a word too
 * wide to fit alone. Finished lines go through AddLine, which records their width, and Build takes
 * the block size from them at the end.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>

#include "platform/ui/Font.h"

namespace rv {

namespace {

// Byte length of the UTF-8 sequence starting with `lead` (1 for stray continuation bytes).
size_t CodePointLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

void AddLine(TextLayout& layout, const Font& font, std::string text) {
    // Measured before the text is moved into the line.
    int w = font.Measure(text);
    layout.lines.push_back({std::move(text), w});
}

// Breaks a word that alone is wider than the line into pieces that fit (at least one character).
std::vector<std::string> BreakWord(const Font& font, const std::string& word, int wrapWidth) {
    std::vector<std::string> pieces;
    std::string piece;
    for (size_t i = 0; i < word.size();) {
        // Clamped so a sequence cut off at the end of the word does not run past it.
        size_t n = std::min(CodePointLength(static_cast<unsigned char>(word[i])), word.size() - i);
        std::string next = piece + word.substr(i, n);
        // The first character of a piece is taken without a width check, so the loop advances even
        // when nothing fits.
        if (!piece.empty() && font.Measure(next) > wrapWidth) {
            pieces.push_back(piece);
            piece = word.substr(i, n);
        } else {
            piece = std::move(next);
        }
        i += n;
    }
    if (!piece.empty()) pieces.push_back(piece);
    return pieces;
}

void WrapParagraph(TextLayout& layout, const Font& font, const std::string& paragraph, int wrapWidth) {
    // A paragraph that fits is kept as it is, with its runs of spaces; an empty one becomes a
    // blank line.
    if (wrapWidth <= 0 || font.Measure(paragraph) <= wrapWidth) {
        AddLine(layout, font, paragraph);
        return;
    }
    std::string line;
    size_t start = 0;
    // The bound includes size() so that a trailing space yields one last empty word; after the
    // final word start is size() + 1 and the loop ends.
    while (start <= paragraph.size()) {
        size_t end = paragraph.find(' ', start);
        if (end == std::string::npos) end = paragraph.size();
        std::string word = paragraph.substr(start, end - start);
        start = end + 1;
        if (word.empty() && end < paragraph.size()) continue;  // runs of spaces collapse at breaks
        std::string candidate = line;
        if (!candidate.empty()) candidate += ' ';
        candidate += word;
        if (font.Measure(candidate) <= wrapWidth) {
            line = std::move(candidate);
            continue;
        }
        if (!line.empty()) AddLine(layout, font, line);
        line.clear();
        if (font.Measure(word) <= wrapWidth) {
            line = word;
            continue;
        }
        std::vector<std::string> pieces = BreakWord(font, word, wrapWidth);
        // The last piece stays open as the current line, so following words can join it.
        for (size_t i = 0; i + 1 < pieces.size(); ++i) AddLine(layout, font, pieces[i]);
        line = pieces.empty() ? "" : pieces.back();
    }
    if (!line.empty()) AddLine(layout, font, line);
}

}  // namespace

TextLayout TextLayout::Build(const Font& font, const std::string& utf8, int wrapWidth) {
    TextLayout layout;
    layout.lineSkip = font.lineSkip();
    if (!utf8.empty()) {
        size_t start = 0;
        // A newline at the end still opens a paragraph: "a\n" gives two lines, the second blank.
        while (true) {
            size_t nl = utf8.find('\n', start);
            WrapParagraph(layout, font, utf8.substr(start, nl == std::string::npos ? std::string::npos : nl - start),
                          wrapWidth);
            if (nl == std::string::npos) break;
            start = nl + 1;
        }
    }
    for (const TextLine& l : layout.lines) layout.width = std::max(layout.width, l.width);
    layout.height = int(layout.lines.size()) * layout.lineSkip;
    return layout;
}

}  // namespace rv
