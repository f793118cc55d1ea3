#pragma once
// A value written into or read from a camera record member by name (UpdateSetting/GetSetting):
// empty, a plain data value, or a scene object held by handle.
#include <string>
#include <variant>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"

namespace rv {

class SceneObject;

using CameraSettingValue = std::variant<std::monostate, bool, int, float, std::string, Vector2, Vector3, Ref<SceneObject>>;

}  // namespace rv
