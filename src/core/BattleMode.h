#pragma once
// Whether a battle is running, asked by every layer that plays differently in battle (hero
// templates, pick-ups, owned items, debris). The battle controller answers once it exists; until
// then no battle runs.
#include <functional>

namespace rv {

class BattleMode {
public:
    BattleMode() = delete;

    static inline std::function<bool()> active;

    static bool Active() { return active && active(); }
};

}  // namespace rv
