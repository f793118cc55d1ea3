#pragma once
// Reads the JSON text of a content or data file. Every fault of the text — bad syntax, a number
// too large for a double, a stray byte — becomes a ContentError naming the file and the line, so
// no library exception ever reaches the game without saying where it came from.
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace rv {

class JsonText {
public:
    static nlohmann::json Parse(std::string_view text, const std::string& file);
    static nlohmann::ordered_json ParseOrdered(std::string_view text, const std::string& file);
    // "line L, column C" of a byte offset into text.
    static std::string Place(std::string_view text, size_t offset);
};

}  // namespace rv
