#pragma once
// A level world for combat rules: shipped content and the combat section of the shared data,
// physics at a fixed step, and the per-level managers set up as a mission does. A test character
// kind records the hits it takes; test vehicle and destructible receivers record theirs.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/GameStatics.h"
#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "core/GameLayers.h"
#include "combat/AreaDamageManager.h"
#include "combat/DamageEntries.h"
#include "combat/ExplosionManager.h"
#include "combat/ImpactManager.h"
#include "core/ProjectileData.h"
#include "combat/ProjectileManager.h"
#include "combat/SoldierHitBoxes.h"
#include "combat/VehicleDamage.h"
#include "core/Data.h"
#include "core/Dictionary.h"
#include "core/GameData.h"
#include "core/Loader.h"
#include "core/PoolData.h"
#include "core/PoolManager.h"
#include "core/Scripts.h"
#include "core/TextLoader.h"
#include "camera/CameraManager.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Resources.h"
#include "platform/scene/World.h"
#include "support/FrameRunner.h"
#include "platform/core/BuildPaths.h"

namespace rv::test {

// A character that records every hit; dies when its health runs out.
class CombatTestCharacter : public Character {
public:
    // Damage per hit in order of arrival, including hits taken after death.
    std::vector<float> hits;
    bool Damage(ProjectileData& aProjectileData, HitData&) override {
        hits.push_back(aProjectileData.damage);
        characterData.health -= aProjectileData.damage;
        // Returns true for the killing hit only. Health keeps falling on later hits, so playerDead
        // is what stops a second report of the same death.
        if (characterData.health <= 0.0f && !characterData.playerDead) {
            characterData.playerDead = true;
            return true;
        }
        return false;
    }
    float total() const {
        float t = 0.0f;
        for (float h : hits) t += h;
        return t;
    }
};

// Marks the object of a vehicle; the test vehicle entry damages it.
class CombatTestVehicle : public Component {
public:
    std::vector<float> hits;
};

// A destructible stand-in with its own impact name.
class CombatTestProp : public Component {
public:
    std::vector<float> hits;
};

// The vehicles' answer in miniature: a test vehicle records the damage of its hits.
class CombatTestVehicleDamage final : public VehicleDamage {
public:
    bool IsVehicle(SceneObject& o) override { return o.GetComponent<CombatTestVehicle>() != nullptr; }
    bool Damage(SceneObject& o, ProjectileData& pd, HitData&, std::string& impact) override {
        auto* v = o.GetComponent<CombatTestVehicle>();
        if (!v) return false;
        v->hits.push_back(pd.damage);
        impact = "Vehicle";
        return true;
    }
};

// Every object takes soldier hits; each is recorded by object name.
class CombatTestSoldierHits final : public SoldierHitBoxes {
public:
    bool Damage(SceneObject& o, float amount) override {
        hits.emplace_back(o.name(), amount);
        return true;
    }
    std::vector<std::pair<std::string, float>> hits;
};

class CombatWorld {
public:
    // Frames and physics steps have the same length, so tests can count physics steps in frames.
    static constexpr float kStep = 0.02f;

    CombatWorld() : resources({std::string(RAVOZI_SOURCE_DIR) + "/content"}) {
        GameStatics::ResetToDefaults();
        world.SetResources(&resources);
        world.time().SetFixedDeltaTime(kStep);
        physics = world.AddSystem<PhysicsWorld>();
        world.AddSystem<AnimationSystem>();
        Data::Shared = std::make_shared<Dictionary>();
        auto shared = Loader::LoadTextFile(world, "Data/Shared.txt");
        if (!shared) ADD_FAILURE() << "content/Data/Shared.txt is missing";
        else TextLoader::LoadText(*shared, *Data::Shared, "Shared.txt");
        if (!Data::Shared->Get("Projectiles").d()->ContainsKey("DefaultBullet")) ADD_FAILURE() << "no combat content";
        PoolManager::Initialize(world);
        CharacterManager::Initialize(world);
        ProjectileManager::Initialize(world);
        ImpactManager::Initialize(world);
        ExplosionManager::Initialize(world);
        AreaDamageManager::Initialize(world);
        InstallReceivers();
    }
    ~CombatWorld() {
        GameStatics::ResetToDefaults();
    }

    void InstallReceivers() {
        DamageEntries::vehicles = &testVehicles;
        DamageEntries::destructible = [](SceneObject& o, ProjectileData& pd, HitData&, std::string& impact) {
            auto* p = o.GetComponent<CombatTestProp>();
            if (!p) return false;
            p->hits.push_back(pd.damage);
            impact = "Wood";
            return true;
        };
        DamageEntries::soldiers = &testSoldiers;
    }

    // Replaces (or adds) one entry of a content table, written in the data-text format.
    void SetEntry(const std::string& aTable, const std::string& aLine) {
        // The line is wrapped as a small table of its own, parsed into a scratch dictionary and
        // copied over key by key. With table T and line "Box [#mass:0]" the parsed text is
        // T_Begin, the line, T_End. An entry with the same key is replaced whole; the other
        // entries of the table stay.
        Dictionary parsed;
        TextLoader::LoadText(aTable + "_Begin\n  " + aLine + "\n" + aTable + "_End\n", parsed, "test entry");
        const DictionaryPtr& table = Data::Shared->Get(aTable).d();
        for (const auto& [key, entry] : *parsed.Get(aTable).d()) table->Set(key, entry);
    }

    // The position is the centre of the box: a wall at y = -0.5 with height 1 has its top at 0.
    SceneObject* Wall(const std::string& name, const Vector3& position, const Vector3& size, int layer = GameLayers::Default) {
        SceneObject* o = world.CreateObject(name);
        o->SetLayer(layer);
        o->transform().SetPosition(position);
        o->AddComponent<BoxCollider>()->size = size;
        physics->SyncTransforms();
        return o;
    }
    // A standing target with a box body on a layer, carrying the test character kind.
    CombatTestCharacter* Target(const std::string& name, const Vector3& position, int layer, const std::string& type = "EnemySoldier") {
        // The given position is where the feet stand. The box is 2 high and its centre is raised
        // by 1, so the returned character's own transform lies 1 above that position.
        SceneObject* o = Wall(name, position + Vector3(0, 1, 0), {0.6f, 2.0f, 0.6f}, layer);
        auto* c = o->AddComponent<CombatTestCharacter>();
        c->type = type;
        return c;
    }
    void Frames(int n) { RunFrames(world, n, kStep); }

    Resources resources;
    World world;
    PhysicsWorld* physics = nullptr;
    CombatTestVehicleDamage testVehicles;
    CombatTestSoldierHits testSoldiers;
    std::vector<std::pair<std::string, float>>& soldierHits = testSoldiers.hits;
};

}  // namespace rv::test
