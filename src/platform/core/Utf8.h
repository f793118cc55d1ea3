#pragma once
// UTF-8 checks for texts read from files: the font renders bytes that are not UTF-8 as garbage,
// so readers repair them visibly and say where they were.
#include <string>
#include <string_view>

namespace rv {

class Utf8 {
public:
    Utf8() = delete;
    // True when `text` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
    static bool IsValid(std::string_view text);
    // `text` with every byte that does not begin a well-formed sequence replaced by U+FFFD.
    static std::string Repaired(std::string_view text);

private:
    // Length of the well-formed sequence at `at`, or 0 when none starts there.
    static size_t SequenceLength(std::string_view text, size_t at);
};

}  // namespace rv
