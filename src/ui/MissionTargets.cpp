#include "ui/MissionTargets.h"

#include <algorithm>

#include "characters/Character.h"
#include "core/GameLayers.h"
#include "combat/Destructible.h"
#include "platform/scene/SceneObject.h"
#include "ui/GamePanel.h"

namespace rv {

bool MissionTargets::IsLiving(const SceneObject& anObject) {
    if (anObject.isDestroyPending()) return false;
    if (const Character* c = anObject.GetComponent<Character>()) return !c->characterData.playerDead;
    if (const Destructible* d = anObject.GetComponent<Destructible>()) return !d->destructibleData.destroyed;
    if (anObject.layer() == GameLayers::Vehicles && GamePanel::vehicleHealth) {
        float health = 0.0f, maxHealth = 0.0f;
        return GamePanel::vehicleHealth(const_cast<SceneObject&>(anObject), health, maxHealth);
    }
    return true;
}

std::vector<SceneObject*> MissionTargets::Nearest(const std::vector<SceneObject*>& aCandidates, const Vector3& aFrom,
                                                  size_t aCount) {
    std::vector<std::pair<float, SceneObject*>> living;
    for (SceneObject* o : aCandidates) {
        if (!o || !IsLiving(*o)) continue;
        Vector3 d = o->transform().position() - aFrom;
        living.emplace_back(d.x * d.x + d.z * d.z, o);
    }
    std::stable_sort(living.begin(), living.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<SceneObject*> nearest;
    for (size_t i = 0; i < living.size() && i < aCount; ++i) nearest.push_back(living[i].second);
    return nearest;
}

}  // namespace rv
