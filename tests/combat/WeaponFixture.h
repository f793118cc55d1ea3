#pragma once
// The combat world with the shipped weapon and destructible sections loaded, an owner object with
// a hand to hold guns, and helpers to fire a weapon frame by frame at a fixed step.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/CombatFixture.h"
#include "combat/DestructibleManager.h"
#include "combat/Weapon.h"
#include "combat/WeaponManager.h"

namespace rv::test {

class WeaponWorld : public CombatWorld {
public:
    WeaponWorld() {
        // The fixture below loaded the shared text, weapons and destructibles included.
        if (!Data::Shared->Get("Weapons").d()->ContainsKey("AK47")) ADD_FAILURE() << "no weapons in Shared.txt";
    }

    // Adds (or replaces) one entry of a content table, keeping the table's other entries.
    void AddEntry(const std::string& aTable, const std::string& aLine) {
        Dictionary extra;
        TextLoader::LoadText(aTable + "_Begin\n  " + aLine + "\n" + aTable + "_End\n", extra, "test entry");
        Dictionary& target = *Data::Shared->Get(aTable).d();
        for (const auto& [key, value] : *extra.Get(aTable).d()) target.Set(key, value);
    }

    // An owner standing at the origin with a hand named as the weapons look for it.
    SceneObject* Owner(const std::string& aPrefab = "Tester") {
        SceneObject* owner = world.CreateObject(aPrefab + "_Prefab");
        SceneObject* hand = world.CreateObject(Weapon::HandName(aPrefab), owner);
        hand->transform().SetLocalPosition({0.3f, 1.2f, 0.3f});
        world.CreateObject("WeaponContainer", hand);
        return owner;
    }
    static CharacterData OwnerData(const std::string& aWeaponEntry, bool anAI = false, const std::string& aPrefab = "Tester") {
        CharacterData d;
        d.prefab = aPrefab;
        d.weapon = aWeaponEntry;
        d.AI = anAI;
        d.name = anAI ? "Enemy" : "";
        return d;
    }
    // A gun of the class reading entry `aWeaponEntry` (EnemyWeapon reads the owner's entry).
    std::unique_ptr<Weapon> Gun(const std::string& aClass, const std::string& aWeaponEntry = "", bool anAI = false) {
        std::unique_ptr<Weapon> w = WeaponManager::CreateWeapon(aClass);
        w->Initialize(OwnerData(aWeaponEntry, anAI), Owner(), nullptr);
        return w;
    }
    // An aim that is hit at once (a wall one metre ahead that nothing stands for): shots are
    // counted by the projectile manager and spawn nothing.
    static HitData CloseAim() {
        HitData h;
        h.result = true;
        h.position = {0.3f, 1.2f, 5.0f};
        h.distance = 0.01f;
        return h;
    }
    // After one frame with the trigger released, holds (or taps) it for `seconds` at frame step
    // `dt`; returns the times of the shots from the press.
    std::vector<double> Fire(Weapon& aWeapon, double seconds, float dt, double tapSeconds = 1e9) {
        std::vector<double> shots;
        HitData aim = CloseAim();
        RunFrames(world, 1, dt);
        aWeapon.Update(false, &aim);
        double t = 0.0;
        int frames = static_cast<int>(seconds / dt + 0.5);
        for (int i = 0; i < frames; ++i) {
            RunFrames(world, 1, dt);
            if (aWeapon.Update(t < tapSeconds - 1e-9, &aim)) shots.push_back(t);
            t += dt;
        }
        return shots;
    }
};

}  // namespace rv::test
