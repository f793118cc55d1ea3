#pragma once
// The argument kind an event code's listeners take: none, int32, bool or string.
#include <cstdint>
#include <string>
#include <type_traits>

namespace rv {

enum class EventSignature { None, Int, Bool, String };

const char* EventSignatureName(EventSignature signature);

template <typename... Args>
constexpr EventSignature SignatureOf() {
    if constexpr (sizeof...(Args) == 0) return EventSignature::None;
    else if constexpr ((std::is_same_v<Args, int32_t> && ...)) return EventSignature::Int;
    else if constexpr ((std::is_same_v<Args, bool> && ...)) return EventSignature::Bool;
    else if constexpr ((std::is_same_v<Args, std::string> && ...)) return EventSignature::String;
    else static_assert(sizeof...(Args) == 0, "events carry no argument, or one int32, bool or string");
}

}  // namespace rv
