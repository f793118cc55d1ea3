/*
 * Measures and tidies player names in characters instead of bytes. Length, which Acceptable relies
 * on, and Normalize both step through UTF-8 text with CharacterBytes; Normalize repairs the text
 * first, so what it cuts at kMaxLength is whole characters.
 */
#include "core/PlayerName.h"

#include "platform/core/Utf8.h"

namespace rv {

namespace {

// Bytes of the character that starts at `at` (1 for a byte that starts none).
size_t CharacterBytes(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // The top bits of the first byte give the length: 0xC3 >> 5 is 6, so a character that starts
    // with 0xC3 takes 2 bytes.
    size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    // A character cut off by the end of the text counts as 1 byte, so callers never step past the
    // end.
    return at + n <= text.size() ? n : 1;
}

}  // namespace

size_t PlayerName::Length(std::string_view aName) {
    size_t count = 0;
    for (size_t at = 0; at < aName.size(); at += CharacterBytes(aName, at)) ++count;
    return count;
}

bool PlayerName::Acceptable(std::string_view aName, size_t aLimit) {
    const size_t length = Length(aName);
    return length >= kMinLength && length <= aLimit;
}

std::string PlayerName::Normalize(std::string_view aName) {
    const std::string repaired = Utf8::Repaired(aName);
    std::string name;
    size_t characters = 0;
    for (size_t at = 0; at < repaired.size() && characters < kMaxLength;) {
        const size_t n = CharacterBytes(repaired, at);
        const auto c = static_cast<unsigned char>(repaired[at]);
        // Control characters are left out and do not count towards kMaxLength; a name made only of
        // them ends up empty and becomes "Player".
        if (!(n == 1 && (c < 0x20 || c == 0x7F))) {
            name.append(repaired, at, n);
            ++characters;
        }
        at += n;
    }
    if (name.empty()) return "Player";
    if (characters < kMinLength) name += "   ";
    return name;
}

}  // namespace rv
