#include "missions/TargetManager.h"

#include "characters/Ravozi.h"
#include "core/Scripts.h"
#include "platform/scene/Transform.h"

namespace rv {

TargetData TargetManager::GetTargetData(const SceneObject& anAsker) {
    TargetData data;
    Component* heroComponent = Scripts::hammer.get();
    if (!heroComponent) return data;
    SceneObject* followed = heroComponent->gameObject();
    // An AI shoots at the vehicle the hero drives, not at the seat he is hidden in.
    if (auto* hero = dynamic_cast<Ravozi*>(heroComponent); hero && hero->vehicleData.isInVehicle && hero->vehicleData.vehicle)
        followed = hero->vehicleData.vehicle.get();
    data.target = true;
    data.gameObject = followed;
    data.position = followed->transform().position();
    Vector3 asker = anAsker.transform().position();
    data.distance = (asker - data.position).magnitude();
    data.distanceLeveled = (asker - Vector3(data.position.x, asker.y, data.position.z)).magnitude();
    data.verticalOffset = asker.y - data.position.y;
    return data;
}

}  // namespace rv
