#pragma once
// The behaviour states a camera set can name. Only Follow moves the camera; in the others it
// stays where it is.
#include <string_view>

namespace rv {

enum class CameraState { None = 0, Follow = 1, Mimic = 2, Free = 3 };

// The state spelled exactly like `name`; throws EntryError for any other text.
CameraState CameraStateFromName(std::string_view name);
const char* CameraStateName(CameraState state);

}  // namespace rv
