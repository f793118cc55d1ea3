#pragma once
// Who drives a vehicle and which camera setting to go back to when he gets out.
#include <string>

#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace rv {

struct VehicleInUseData {
    bool inUse = false;
    bool AI = false;
    Ref<SceneObject> driver;
    std::string previousCameraSetting;
};

}  // namespace rv
