/*
 * Turns JSON text into a nlohmann tree, or throws a ContentError that names the file. Both parse
 * calls run the same template and differ in the tree type. PlacedParser builds the tree and keeps
 * the byte offset of a fault, which Place then turns into a line and column.
 */
#include "platform/core/JsonText.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/ContentError.h"
#include "platform/core/Str.h"

namespace rv {

namespace {

// The library's own tree builder, told not to throw, remembering where the text went wrong.
template <class Json>
struct PlacedParser : nlohmann::detail::json_sax_dom_parser<Json> {
    explicit PlacedParser(Json& result) : nlohmann::detail::json_sax_dom_parser<Json>(result, false) {}
    bool failed = false;
    size_t offset = 0;
    std::string what;
    // Hides the base class's handler; sax_parse works on the concrete type, so this one is called.
    // Returning false stops the parse.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) {
        failed = true;
        offset = position;
        what = error.what();
        return false;
    }
};

template <class Json>
Json ParseWithPlace(std::string_view text, const std::string& file) {
    Json result;
    PlacedParser<Json> parser(result);
    bool ok = false;
    try {
        ok = Json::sax_parse(text.begin(), text.end(), &parser);
    } catch (const nlohmann::json::exception& e) {
        // An exception caught here brings no offset, so the place stays empty.
        throw ContentError(file, "", Str("bad JSON: ", e.what()));
    }
    if (!ok || parser.failed) {
        // The library's messages start with its own tag; the place is ours.
        std::string what = parser.what;
        if (size_t tag = what.find("] "); what.rfind("[json.exception", 0) == 0 && tag != std::string::npos)
            what = what.substr(tag + 2);
        // The position counts bytes read, so the last one read is at position minus 1; zero must
        // not wrap around.
        throw ContentError(file, JsonText::Place(text, parser.offset ? parser.offset - 1 : 0),
                           Str("bad JSON: ", what.empty() ? "unreadable text" : what));
    }
    return result;
}

}  // namespace

nlohmann::json JsonText::Parse(std::string_view text, const std::string& file) {
    return ParseWithPlace<nlohmann::json>(text, file);
}

nlohmann::ordered_json JsonText::ParseOrdered(std::string_view text, const std::string& file) {
    return ParseWithPlace<nlohmann::ordered_json>(text, file);
}

std::string JsonText::Place(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    size_t line = 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n'));
    size_t lineStart = 0;
    if (offset > 0)
        if (size_t newline = text.rfind('\n', offset - 1); newline != std::string_view::npos) lineStart = newline + 1;
    size_t column = offset - lineStart + 1;
    return Str("line ", line, ", column ", column);
}

}  // namespace rv
