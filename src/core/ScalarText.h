#pragma once
// Typing of one scalar of the data texts (int, then float, then bool, else string), shared by the
// reader and the writer so the writer can refuse text that would read back as another type.
#include <optional>
#include <string_view>

#include "core/DicEntry.h"

namespace rv {

class ScalarText {
public:
    // The typed entry for a non-empty scalar. A float beyond single precision yields nullopt
    // (the reader reports it) rather than an infinity that could never be written back.
    static std::optional<DicEntry> Type(std::string_view scalar);
    static bool IsInt(std::string_view text);
    // Sign, digits with an optional "." (or "." and digits), optional exponent.
    static bool IsFloat(std::string_view text);
    static bool IsBool(std::string_view text);
};

}  // namespace rv
