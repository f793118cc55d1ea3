/*
 * Keeps a single shared pointer to the current battle link, without owning it.
 */
#include "soldiers/SoldierBattleLink.h"

namespace rv {

namespace {
SoldierBattleLink* current = nullptr;
}

SoldierBattleLink* SoldierBattleLink::Current() { return current; }

void SoldierBattleLink::SetCurrent(SoldierBattleLink* link) { current = link; }

}  // namespace rv
