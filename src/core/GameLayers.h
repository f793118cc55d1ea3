#pragma once
// The game's table of object layers: one place that names them (applied at start-up through
// Layers::SetName) and the masks the rules cast against. content/README-layers.txt mirrors it.
#include <cstdint>

namespace rv {

class PhysicsWorld;

constexpr uint32_t LayerBit(int layer) { return 1u << layer; }

class GameLayers {
public:
    GameLayers() = delete;

    static constexpr int Default = 0;
    static constexpr int Ravozi = 10;         // the hero and everything he carries
    static constexpr int Enemies = 11;        // enemy and boss characters
    static constexpr int Projectiles = 12;    // flying shots, grenades, shells
    static constexpr int Destructibles = 13;  // props that break
    static constexpr int Buildings = 14;      // buildings that sink
    static constexpr int Vehicles = 15;       // every vehicle and its parts
    static constexpr int PickUps = 16;
    static constexpr int Triggers = 17;       // mission and spawner trigger volumes
    static constexpr int NPC = 18;            // battle-mode enemy soldiers
    static constexpr int NPCGood = 19;        // battle-mode assistants
    static constexpr int Debris = 20;         // broken props on their way out
    static constexpr int Map = 21;            // the in-level map: its picture and icons, seen by the map camera only

    // Shots and aiming rays: 0, 10, 11, 13, 14, 15, 18, 19.
    static constexpr uint32_t kProjectileMask = LayerBit(Default) | LayerBit(Ravozi) | LayerBit(Enemies) | LayerBit(Destructibles) |
                                                LayerBit(Buildings) | LayerBit(Vehicles) | LayerBit(NPC) | LayerBit(NPCGood);
    // The hero's look for a vehicle to enter: buildings block, vehicles answer.
    static constexpr uint32_t kVehicleEntryMask = LayerBit(Buildings) | LayerBit(Vehicles);
    // Ground probes of bosses, pick-ups and the camera's obstacle ray.
    static constexpr uint32_t kGroundMask = LayerBit(Default) | LayerBit(Destructibles) | LayerBit(Buildings);
    // The boss's line of sight to the hero.
    static constexpr uint32_t kBossSightMask = LayerBit(Default) | LayerBit(Ravozi) | LayerBit(Destructibles) | LayerBit(Buildings) | LayerBit(Vehicles);
    // Aircraft crash checks: ground and props.
    static constexpr uint32_t kAircraftGroundMask = LayerBit(Default) | LayerBit(Destructibles);
    // What missiles home on: buildings, the hero, vehicles.
    static constexpr uint32_t kMissileTargetMask = LayerBit(Buildings) | LayerBit(Ravozi) | LayerBit(Vehicles);

    // Names the layers (idempotent). Runs once at program start; tests may call it again.
    static void Apply();
    // Collision rules that belong to the layers: a thrown grenade does not bounce off its thrower.
    static void ApplyCollisionRules(PhysicsWorld& physics);
};

static_assert(GameLayers::kProjectileMask == 0xCEC01u);
static_assert(GameLayers::kVehicleEntryMask == 0xC000u);
static_assert(GameLayers::kGroundMask == 0x6001u && GameLayers::kGroundMask == 24577u);
static_assert(GameLayers::kBossSightMask == 0xE401u);
static_assert(GameLayers::kAircraftGroundMask == 8193u);

}  // namespace rv
