#pragma once
// The rules of the player's display name, counted in characters (code points), never bytes: an
// empty name becomes "Player", one shorter than 3 characters gets three spaces, one longer than
// 24 is cut to its first 24 without splitting a character. Bytes that are not UTF-8 and control
// characters are replaced or dropped first, so no name can break a text or a row it is shown in.
#include <cstddef>
#include <string>
#include <string_view>

namespace rv {

class PlayerName {
public:
    PlayerName() = delete;

    static constexpr size_t kMinLength = 3;
    static constexpr size_t kMaxLength = 24;

    static std::string Normalize(std::string_view aName);
    // Characters (code points) of well-formed UTF-8; a byte that begins none counts as one.
    static size_t Length(std::string_view aName);
    // What the profile's field accepts as it stands: 3 to `aLimit` characters.
    static bool Acceptable(std::string_view aName, size_t aLimit = kMaxLength);
};

}  // namespace rv
