/*
 * Passes pointer requests on to the world's PointerCursor, keeping no state of its own. Each call
 * tests GameData::mobile first, so touch builds never look the pointer up.
 */
#include "core/CursorManager.h"

#include "core/GameData.h"
#include "platform/core/Log.h"
#include "platform/input/PointerCursor.h"
#include "platform/scene/World.h"

namespace rv {

void CursorManager::SetCursor(World& world, bool aState) {
    if (GameData::mobile) return;
    PointerCursor* cursor = world.GetSystem<PointerCursor>();
    if (!cursor) {
        Log::Warning("CursorManager", "This world has no pointer to show or hide.");
        return;
    }
    cursor->SetShown(aState);
}

bool CursorManager::Shown(World& world) {
    if (GameData::mobile) return true;
    const PointerCursor* cursor = world.GetSystem<PointerCursor>();
    // With no pointer system nothing can hold the pointer, so it counts as free.
    return !cursor || cursor->shown();
}

void CursorManager::SetDefaultCursor(World& world) {
    if (GameData::mobile) return;
    if (PointerCursor* cursor = world.GetSystem<PointerCursor>()) cursor->UseDefaultImage();
}

}  // namespace rv
