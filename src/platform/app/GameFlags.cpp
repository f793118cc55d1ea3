/*
 * Keeps the flags the game declared in one shared list, one entry per name, searched from front to
 * back.
 */
#include "platform/app/GameFlags.h"

#include <utility>

namespace rv {

GameFlags& GameFlags::Global() {
    static GameFlags flags;
    return flags;
}

void GameFlags::Declare(GameFlag flag) {
    for (GameFlag& known : flags_) {
        if (known.name == flag.name) {
            known = std::move(flag);
            return;
        }
    }
    flags_.push_back(std::move(flag));
}

// The pointer leads into flags_, so a later Declare can move or overwrite its target.
const GameFlag* GameFlags::Find(const std::string& name) const {
    for (const GameFlag& known : flags_)
        if (known.name == name) return &known;
    return nullptr;
}

}  // namespace rv
