#pragma once
// A level world for the hero, enemies and bosses: the shipped content with the combat and
// weapon sections, physics, the input layer with the desktop bindings, the per-level managers,
// a wide floor, and recorders on every link to parts that live elsewhere.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/Boss.h"
#include "characters/CharacterLinks.h"
#include "characters/Enemy.h"
#include "characters/Ravozi.h"
#include "combat/CombatFixture.h"
#include "combat/WeaponManager.h"
#include "platform/input/InputSystem.h"
#include "support/CharacterFakes.h"

namespace rv::test {

class HeroWorld : public CombatWorld {
public:
    HeroWorld() {
        // The combat world has read the shared text and the sections not yet merged into it.
        if (!Data::Shared->Get("Weapons").d()->ContainsKey("DesertEagle")) ADD_FAILURE() << "no weapon content";
        input = world.AddSystem<InputSystem>();
        input->LoadBindings(resources);
        WeaponManager::Initialize();
        mission.attemptTime = 1234;
        CharacterLinks::mission = &mission;
        CharacterLinks::battle = &battle;
        floor = Wall("Floor", {0, -0.5f, 0}, {400, 1, 400});
    }

    Ravozi* Hero(const Vector3& at = {0, 0, 0}) {
        SpawnData s;
        s.position = at;
        if (!CharacterManager::AddCharacter("Ravozi", CharacterManager::CONTROLLER::User, s)) return nullptr;
        auto* hero = Ravozi::Current();
        physics->SyncTransforms();
        return hero;
    }
    template <typename T>
    T* Spawn(const std::string& aType, const Vector3& at) {
        SceneObject* spawner = world.CreateObject("Spawner_" + aType);
        spawner->transform().SetPosition(at);
        size_t before = CharacterManager::characterHolder->transform().childCount();
        if (!CharacterManager::AddCharacter(aType, CharacterManager::CONTROLLER::AI, spawner)) return nullptr;
        auto& kids = CharacterManager::characterHolder->transform().children();
        if (kids.size() <= before) return nullptr;
        physics->SyncTransforms();
        return kids.back()->gameObject()->GetComponent<T>();
    }
    VirtualInput& in() { return input->input(); }

    InputSystem* input = nullptr;
    SceneObject* floor = nullptr;
    FakeCharacterMission mission;
    FakeCharacterBattle battle;
    std::vector<std::pair<std::string, int32_t>>& targets = mission.targets;
    int& missionsFailed = mission.missionsFailed;
    int& battleDeaths = battle.heroDeaths;
};

}  // namespace rv::test
