/*
 * Turns a data text into dictionary entries in one forward pass, with pos_ as the cursor and line_
 * kept for error messages. Parse repeats ParseLine, which handles a blank line, a comment, a
 * block's start or end, or one property; properties go to the target, or to the open block's
 * dictionary while blockName_ is set. The value readers do not step over line ends, so a list or
 * dictionary has to fit on one line. SkipLine then drops whatever follows the value.
 */
#include "core/TextReader.h"

#include "core/Dictionary.h"
#include "core/ScalarText.h"
#include "core/TextLoadError.h"
#include "platform/core/Log.h"

namespace rv {
namespace {
constexpr char LF = '\n';
constexpr char CR = '\r';
// Nested dictionary literals deeper than this are refused: no content needs them and unbounded
// recursion would let a hostile saved text exhaust the stack.
constexpr int kMaxDepth = 32;

bool IsWhite(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == LF || c == CR; }
}  // namespace

TextReader::TextReader(std::string_view text, Dictionary& target, std::string_view textName)
    : text_(text), target_(target), textName_(textName) {}

void TextReader::Fail(const std::string& message) const { throw TextLoadError(message, textName_, line_); }

void TextReader::Parse() {
    while (!AtEnd()) ParseLine();
    if (!blockName_.empty())
        Log::Warning("TextLoader", Str("Block ", blockName_, " is not closed with ", blockName_, "_End before the end of ",
                                       textName_, "; its entries are kept."));
}

void TextReader::SkipWhite() {
    while (!AtEnd() && IsWhite(text_[pos_])) ++pos_;
}

void TextReader::SkipLine() {
    while (!AtEnd() && !IsLineEnd(text_[pos_])) ++pos_;
    if (AtEnd()) return;
    // CR LF is passed as one line end, so line_ rises by one: in "a 1", CR, LF, "b 2" the cursor
    // goes from 3 to 5 and the line from 1 to 2.
    if (text_[pos_] == CR && pos_ + 1 < text_.size() && text_[pos_ + 1] == LF) ++pos_;
    ++pos_;
    ++line_;
}

void TextReader::ParseLine() {
    SkipWhite();
    // White space after the last line end is not a property.
    if (AtEnd()) return;
    char c = text_[pos_];
    if (c == LF) {
        ++pos_;
        ++line_;
        return;
    }
    if (c == CR) {
        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == LF) {
            pos_ += 2;
            ++line_;
            return;
        }
        Fail("No Line Feed (/n) after a Carriage Return (/r)");
    }
    if (StartsWith("//")) {
        SkipLine();
        return;
    }
    // A block start is looked for only outside a block, so blocks do not nest. Inside one, a line
    // holding just Gun_Begin is read as a property with that key and fails for lack of a value.
    if (blockName_.empty()) {
        if (LineContainsBegin()) {
            ReadBlockStart();
        } else if (pos_ + 1 == text_.size()) {
            // A lone character with no line end closes the text (an editor's end mark, a stray
            // key press); it is no property, but it is told rather than dropped unseen.
            Log::Warning("TextLoader", Str("Ignoring the last character \"", text_[pos_], "\" of ", textName_, ", line ", line_,
                                           ": it is not a property."));
            pos_ = text_.size();
            return;
        } else {
            ReadProperty(target_);
        }
    } else {
        // In a block named Gun, Gun_End closes it while Gun_Speed 5 is an ordinary property. The
        // substr cannot start past the end, because StartsWith has already matched the whole name.
        if (StartsWith(blockName_) && text_.substr(pos_ + blockName_.size(), 4) == "_End")
            blockName_.clear(), blockDictionary_.reset();
        else
            ReadProperty(*blockDictionary_);
    }
    SkipLine();
}

// Searches the whole line up to a comment, so a mention of _Begin after // does not open a block,
// but one inside a property's value sends the line to ReadBlockStart, where Expect fails.
bool TextReader::LineContainsBegin() const {
    size_t end = pos_;
    while (end < text_.size() && !IsLineEnd(text_[end])) ++end;
    std::string_view rest = text_.substr(pos_, end - pos_);
    size_t comment = rest.find("//");
    if (comment != std::string_view::npos) rest = rest.substr(0, comment);
    return rest.find("_Begin") != std::string_view::npos;
}

void TextReader::ReadBlockStart() {
    size_t start = pos_;
    while (!AtEnd()) {
        char c = text_[pos_];
        // The name ends at its first underscore, so a block name cannot contain one: My_Gun_Begin
        // gives the name My, and Expect then finds _Gun_B where _Begin has to be.
        if (c == '_' || IsWhite(c) || c == ',' || IsLineEnd(c)) break;
        ++pos_;
    }
    if (pos_ == start) Fail(Str("Failed to read identifier at character ", pos_));
    std::string name(text_.substr(start, pos_ - start));
    Expect("_Begin");
    DicEntry block = DicEntry::NewDictionary();
    // Taken before the entry is moved into the target. Both refer to the same dictionary, so
    // properties read later show up in the target without a step at the block's end, and an
    // unclosed block keeps its entries.
    blockDictionary_ = block.d();
    target_.Set(name, std::move(block));
    blockName_ = std::move(name);
}

// The result is a view into the text, so callers copy it when they store it. Only dictionary
// members stop at a colon; in a plain property a:b is one key.
std::string_view TextReader::ReadKey(bool stopAtColon) {
    size_t start = pos_;
    while (!AtEnd()) {
        char c = text_[pos_];
        // A key never runs across a line end: a key alone on its line must not swallow the next line.
        if (IsWhite(c) || c == ',' || IsLineEnd(c) || (stopAtColon && c == ':')) break;
        ++pos_;
    }
    if (pos_ == start) Fail(Str("Failed to read identifier at character ", pos_));
    return text_.substr(start, pos_ - start);
}

void TextReader::ReadProperty(Dictionary& into) {
    std::string_view key = ReadKey(false);
    SkipWhite();
    DicEntry value = ReadValue(0);
    // Stored after the value was read in full, so a fault in the value leaves no half-made entry
    // under this key.
    into.Set(std::string(key), std::move(value));
}

DicEntry TextReader::ReadValue(int depth) {
    if (!AtEnd() && text_[pos_] == '[') {
        // The # has to follow the bracket directly: [#a:1] is a dictionary, while [ #a:1] is a
        // list holding the text #a:1. A property starts at depth 0, so its outermost dictionary
        // has depth 1, the 32nd level is still read and the 33rd is refused.
        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '#') return ReadDictionary(depth + 1);
        return ReadList();
    }
    return ReadScalar();
}

DicEntry TextReader::ReadScalar() {
    size_t start = pos_;
    while (!AtEnd()) {
        char c = text_[pos_];
        // These marks end a value even in plain text: a//b reads as a, and for the property "key
        // a,b" the value is a and SkipLine drops the rest.
        if (IsLineEnd(c) || c == ',' || c == ']' || StartsWith("//")) break;
        ++pos_;
    }
    // Blanks before the end mark are trimmed, so "Big Gun  // note" gives Big Gun. Callers skip
    // leading white space, so the first character is not a blank.
    size_t end = pos_;
    while (end > start + 1 && IsWhite(text_[end - 1])) --end;
    if (end == start) Fail(Str("Failed to read value at character ", start));
    std::string_view scalar = text_.substr(start, end - start);
    std::optional<DicEntry> entry = ScalarText::Type(scalar);
    if (!entry) Fail(Str("Number out of range at character ", start, ": ", scalar));
    return std::move(*entry);
}

DicEntry TextReader::ReadList() {
    Expect("[");
    SkipWhite();
    DicEntry list = DicEntry::NewList();
    EntryList& items = *list.l();
    // An empty list needs this check, since ReadScalar fails on a value without characters. For
    // the same reason a trailing comma, as in [1,], is a fault.
    if (!AtEnd() && text_[pos_] == ']') {
        ++pos_;
        return list;
    }
    while (true) {
        SkipWhite();
        if (!AtEnd() && text_[pos_] == '[') Fail(Str("Lists hold only single values, not lists or dictionaries, at character ", pos_));
        items.push_back(ReadScalar());
        SkipWhite();
        if (AtEnd() || text_[pos_] != ',') break;
        ++pos_;
    }
    SkipWhite();
    Expect("]");
    return list;
}

DicEntry TextReader::ReadDictionary(int depth) {
    if (depth > kMaxDepth) Fail(Str("Dictionaries nested deeper than ", kMaxDepth, " levels at character ", pos_));
    Expect("[");
    DicEntry dictionary = DicEntry::NewDictionary();
    Dictionary& members = *dictionary.d();
    // The loop reads a member before it looks for a comma or the closing bracket, so a dictionary
    // literal needs at least one.
    while (true) {
        SkipWhite();
        Expect("#");
        std::string_view key = ReadKey(true);
        SkipWhite();
        Expect(":");
        SkipWhite();
        DicEntry value = ReadValue(depth);
        members.Set(std::string(key), std::move(value));
        SkipWhite();
        if (AtEnd() || text_[pos_] != ',') break;
        ++pos_;
    }
    SkipWhite();
    Expect("]");
    return dictionary;
}

void TextReader::Expect(std::string_view expected) {
    if (StartsWith(expected)) {
        pos_ += expected.size();
        return;
    }
    // Quotes up to ten characters on either side of the cursor. The position is unsigned, so the
    // test keeps it from wrapping: at position 4 of a 9-character text the excerpt runs from 0 to
    // 9.
    size_t from = pos_ >= 10 ? pos_ - 10 : 0;
    size_t to = std::min(text_.size(), pos_ + 10);
    Fail(Str("Did not read ", expected, " in the following ", text_.substr(from, to - from)));
}

}  // namespace rv
