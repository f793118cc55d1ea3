#pragma once
// What a soldier needs from the running battle. The battle controller sets Current() while a battle runs;
// with none set, soldiers stay idle (they act and shoot only in a running battle).
#include <string>

#include "platform/math/Vector3.h"

namespace rv {

class SoldierBattleLink {
public:
    virtual ~SoldierBattleLink() = default;
    virtual bool IsInGame() const = 0;            // CurState is INGAME
    virtual float EnemyHealthAdd() const = 0;     // added to maxHealth for the health bar
    virtual int Level() const = 0;                // the battle level, scales bullet damage to the hero
    // A soldier's health reached 0 from a shot of shooterId (0 = the hero); called once per soldier.
    virtual void OnSoldierKilled(int shooterId, bool headShot) = 0;
    // The soldier's first death: side (myTeamID), where it fell, and the pick-up to drop ("" for none).
    virtual void OnSoldierFirstDeath(int teamId, const Vector3& position, const std::string& pickUp) = 0;
    static SoldierBattleLink* Current();
    static void SetCurrent(SoldierBattleLink* link);  // nullptr when the battle ends
};

}  // namespace rv
