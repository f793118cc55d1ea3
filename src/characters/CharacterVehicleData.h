#pragma once
// The hero's view of vehicles: whether he is in one, whether one is in reach, and the ray that
// looks for it (buildings block it, vehicles answer).
#include <cstdint>
#include <string>

#include "core/GameLayers.h"
#include "platform/math/Ray.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace rv {

struct CharacterVehicleData {
    bool isInVehicle = false;
    bool canEnterVehicle = false;
    float canEnterRange = 2.5f;
    Ref<SceneObject> vehicle;
    std::string name;
    std::string type;
    Ray ray;
    RaycastHit rayCastHit;
    uint32_t layerMask = GameLayers::kVehicleEntryMask;
};

}  // namespace rv
