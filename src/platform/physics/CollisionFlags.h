#pragma once
// The sides of a character capsule that touched something during its last Move.
#include <cstdint>

namespace rv {

enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };

inline constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
inline constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
inline CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
inline constexpr bool HasFlag(CollisionFlags set, CollisionFlags flag) { return (set & flag) != CollisionFlags::None; }

}  // namespace rv
