#pragma once
// What a battle soldier asks of the running battle and tells it: whether play is on, the extra
// health of this level, and each death. The battle controller implements it and sets itself as the
// current link while it exists; without one no battle runs.
#include <string>

#include "platform/math/Vector3.h"

namespace rv {

class SoldierBattleLink {
public:
    virtual ~SoldierBattleLink() = default;
    virtual bool IsInGame() const = 0;            // CurState is INGAME
    virtual float EnemyHealthAdd() const = 0;
    virtual int Level() const = 0;
    virtual void OnSoldierKilled(int shooterId, bool headShot) = 0;   // health reached 0; 0 = the hero
    virtual void OnSoldierFirstDeath(int teamId, const Vector3& position, const std::string& pickUp) = 0;
    static SoldierBattleLink* Current();
    static void SetCurrent(SoldierBattleLink* link);
};

}  // namespace rv
