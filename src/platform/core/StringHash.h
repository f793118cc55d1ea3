#pragma once
// Hash for string-keyed maps that are looked up with string_view or literals: with
// std::equal_to<> it lets find() and count() take the view as it is, without building a
// std::string (and for longer names an allocation) on every lookup.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace rv {

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    size_t operator()(const std::string& s) const noexcept { return std::hash<std::string_view>{}(s); }
    size_t operator()(const char* s) const noexcept { return std::hash<std::string_view>{}(s); }
};

}  // namespace rv
