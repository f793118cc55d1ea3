#pragma once
// The dying rules enemies and bosses share: which death style a hit gives, tearing the character
// down to a corpse (animated, or a solid body kicked along the shot), and what the death reports.
#include "core/HitData.h"
#include "core/ProjectileData.h"

namespace rv {

class Character;

class CharacterDeath {
public:
    CharacterDeath() = delete;

    // A weak or spent hit plays a death animation; strength x life of 1 or more makes a body.
    static bool IsStrongHit(const ProjectileData& aProjectileData) {
        return aProjectileData.strength * aProjectileData.lifePercentage >= 1.0f;
    }
    // Marks dead, removes motor, capsule, controller and the character itself (at the end of the
    // frame), adds the animation-event catcher, plays the death, starts spawners and pick-ups,
    // removes the object after `aRemoveAfter` seconds and reports the kill once.
    // `anEnemyStyle`: the enemy also sets the "Death" bool; the boss only plays the state.
    static void Kill(Character& aCharacter, const ProjectileData& aProjectileData, const HitData& aHitData, bool anEnemyStyle,
                     float aRemoveAfter);
};

}  // namespace rv
