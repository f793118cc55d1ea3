#pragma once
// The tag of a typed data entry: which of its value fields holds the value.
#include <cstdint>

namespace rv {

enum class EntryType : int32_t { BOOL = 1, INT = 2, FLOAT = 3, STRING = 4, DICT = 5, LIST = 6 };

// "BOOL", "INT", ... for messages; "unknown" outside the six tags.
const char* EntryTypeName(EntryType type);

}  // namespace rv
