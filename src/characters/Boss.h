#pragma once
// A boss: follows the fight script laid out in the level (CharacterBossInput), ignores hits
// until the mission's boss trigger switches it on, and dies like an enemy but stays longer.
#include <memory>
#include <string>

#include "characters/Character.h"
#include "characters/CharacterBossData.h"

namespace rv {

class Weapon;

class Boss : public Character {
public:
    CharacterBossData bossData;
    std::string currentWeapon;
    std::string previousWeapon;
    std::unique_ptr<Weapon> weapon;
    Vector3 targetLocation = Vector3::zero();

    ~Boss() override;
    // Throws ContentError when a stage of the fight lacks its "StageSwitchHealth" node.
    void InitializeSpecific() override;
    void Update() override;
    bool Damage(ProjectileData& aProjectileData, HitData& aHitData) override;
    void Kill(ProjectileData& aProjectileData, HitData& aHitData);

    static constexpr float kRemoveAfter = 5.0f;

private:
    void BuildWeapon();
};

}  // namespace rv
