#pragma once
// Builds a string from any streamable pieces: Str("wave ", n, " of ", total).
#include <sstream>
#include <string>

namespace rv {

template <typename... Parts>
std::string Str(const Parts&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

}  // namespace rv
