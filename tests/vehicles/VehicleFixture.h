/*
 * Builds a complete small level for one test and takes it down afterwards. The constructor resets
 * the game's statics, loads the shared data, starts the managers and then links the fakes; Make
 * builds vehicles through VehicleManager, and Frames or Seconds move the world on. The managers
 * are reached through statics, so two of these worlds must not be alive at once. What the vehicles
 * report comes back through the fake mission and screens.
 */
#pragma once
// A level world for vehicle rules: shipped content (with the generated vehicle models), physics
// at a fixed step over a flat ground, a game camera, and the per-level managers a mission sets
// up. Mission reports are recorded instead of counted.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/GameStatics.h"
#include "camera/CameraData.h"
#include "camera/CameraManager.h"
#include "characters/CharacterLinks.h"
#include "characters/CharacterManager.h"
#include "core/GameLayers.h"
#include "combat/AreaDamageManager.h"
#include "combat/CombatFixture.h"
#include "combat/DamageEntries.h"
#include "combat/DestructibleManager.h"
#include "combat/ExplosionManager.h"
#include "combat/ImpactManager.h"
#include "combat/ProjectileManager.h"
#include "core/BattleMode.h"
#include "core/Data.h"
#include "core/Dictionary.h"
#include "core/GameData.h"
#include "core/Loader.h"
#include "core/PoolManager.h"
#include "core/Scripts.h"
#include "core/TextLoader.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/BuildPaths.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "support/CharacterFakes.h"
#include "support/FrameRunner.h"
#include "vehicles/Car.h"
#include "vehicles/Vehicle.h"
#include "vehicles/VehicleLinks.h"
#include "vehicles/VehicleManager.h"
#include "vehicles/VehicleWiring.h"

namespace rv::test {

class VehicleWorld {
public:
    // Serves as both the physics step and the frame length, so one frame is one physics step and
    // 50 frames make a second.
    static constexpr float kStep = 0.02f;

    VehicleWorld() : resources({std::string(RAVOZI_SOURCE_DIR) + "/content", std::string(RAVOZI_GENERATED_DIR)}) {
        // Comes first, so that nothing an earlier test left in the statics reaches the set-up
        // below.
        GameStatics::ResetToDefaults();
        world.SetResources(&resources);
        world.time().SetFixedDeltaTime(kStep);
        physics = world.AddSystem<PhysicsWorld>();
        world.AddSystem<AnimationSystem>();
        Data::Shared = std::make_shared<Dictionary>();
        auto shared = Loader::LoadTextFile(world, "Data/Shared.txt");
        // Records a failure without stopping, since gtest's fatal ASSERT macros cannot be used in
        // a constructor.
        if (!shared) ADD_FAILURE() << "content/Data/Shared.txt is missing";
        else TextLoader::LoadText(*shared, *Data::Shared, "Shared.txt");
        PoolManager::Initialize(world);
        CharacterManager::Initialize(world);
        VehicleManager::Initialize(world);
        ProjectileManager::Initialize(world);
        ImpactManager::Initialize(world);
        ExplosionManager::Initialize(world);
        DestructibleManager::Initialize(world);
        AreaDamageManager::Initialize(world);
        CameraManager::Initialize(world);
        CameraManager::AddCamera();
        VehicleWiring::Connect();
        // Set after Connect, so the wiring cannot replace the fakes.
        CharacterLinks::mission = &mission;
        CharacterLinks::screens = &screens;
        // Centred at -0.5 and 1 thick, so its top is at height 0.
        ground = Box("Ground", {0, -0.5f, 0}, {400, 1, 400}, GameLayers::Default);
    }
    ~VehicleWorld() {
        GameStatics::ResetToDefaults();
        // A test may play a battle; none runs in the next.
        BattleMode::active = nullptr;
    }

    SceneObject* Box(const std::string& name, const Vector3& position, const Vector3& size, int layer) {
        SceneObject* o = world.CreateObject(name);
        o->SetLayer(layer);
        o->transform().SetPosition(position);
        o->AddComponent<BoxCollider>()->size = size;
        physics->SyncTransforms();
        return o;
    }

    // A shipped vehicle entry built at a point, facing +z unless turned.
    template <typename T = Vehicle>
    T* Make(const std::string& anEntry, const Vector3& aPosition, VehicleManager::CONTROLLER aController = VehicleManager::CONTROLLER::Empty,
            float aYaw = 0.0f) {
        SpawnData spawn;
        spawn.position = aPosition;
        spawn.rotation = Quaternion::Euler(0.0f, aYaw, 0.0f);
        Vehicle* v = VehicleManager::AddVehicle(anEntry, aController, spawn, false);
        // Not fatal, because this function returns a value. Null also comes back, with no failure
        // recorded, when the vehicle is built but is not a T, so callers check the result
        // themselves.
        EXPECT_NE(v, nullptr) << anEntry;
        if (v) v->SetVehicleActive(true);
        physics->SyncTransforms();
        return dynamic_cast<T*>(v);
    }
    void Frames(int n) { RunFrames(world, n, kStep); }
    void Seconds(double s) { RunSeconds(world, s, kStep); }

    // Declared before world, which holds a pointer to it: members are destroyed in reverse order,
    // so it outlives the world.
    Resources resources;
    World world;
    PhysicsWorld* physics = nullptr;
    SceneObject* ground = nullptr;
    FakeCharacterMission mission;
    FakeCharacterScreens screens;
    // Another name for the fake mission's own list, so new reports show up here at once. It has to
    // stay below mission, which must be constructed first.
    std::vector<std::pair<std::string, int32_t>>& reports = mission.targets;
    int& flashes = screens.flashes;
};

}  // namespace rv::test
