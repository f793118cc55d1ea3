#pragma once
// An enemy soldier: walks out of its spawner to its post, and when the hero comes near closes in
// and shoots (its AI is CharacterEnemyInput). Dies by animation or, from a strong hit, as a body.
#include <memory>
#include <string>

#include "characters/Character.h"

namespace rv {

class Weapon;

class Enemy : public Character {
public:
    std::string currentWeapon;
    std::string previousWeapon;
    std::unique_ptr<Weapon> weapon;
    Vector3 targetLocation = Vector3::zero();
    Ref<SceneObject> spine;

    ~Enemy() override;
    void InitializeSpecific() override;
    void Update() override;
    bool Damage(ProjectileData& aProjectileData, HitData& aHitData) override;
    void Kill(ProjectileData& aProjectileData, HitData& aHitData);

    static constexpr float kRemoveAfter = 1.5f;

private:
    void BuildWeapon();
};

}  // namespace rv
