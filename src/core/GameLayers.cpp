#include "core/GameLayers.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Layers.h"

namespace rv {

void GameLayers::Apply() {
    Layers::SetName(Ravozi, "Ravozi");
    Layers::SetName(Enemies, "Enemies");
    Layers::SetName(Projectiles, "Projectiles");
    Layers::SetName(Destructibles, "Destructibles");
    Layers::SetName(Buildings, "Buildings");
    Layers::SetName(Vehicles, "Vehicles");
    Layers::SetName(PickUps, "PickUps");
    Layers::SetName(Triggers, "Triggers");
    Layers::SetName(NPC, "NPC");
    Layers::SetName(NPCGood, "NPCGood");
    Layers::SetName(Debris, "Debris");
    Layers::SetName(Map, "Map");
}

void GameLayers::ApplyCollisionRules(PhysicsWorld& physics) {
    physics.IgnoreLayerCollision(Projectiles, Ravozi);
    physics.IgnoreLayerCollision(Projectiles, Projectiles);
}

namespace {
// Templates name layers while they are parsed, so the names must exist before any content loads.
[[maybe_unused]] const bool kLayersNamed = (GameLayers::Apply(), true);
}  // namespace

}  // namespace rv
