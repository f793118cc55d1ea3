#pragma once
// Shows the mouse pointer (free) for menus and pauses, or hides it (held in the window) for play.
// Touch builds have no pointer, so there it does nothing.
namespace rv {

class World;

class CursorManager {
public:
    CursorManager() = delete;

    static void SetCursor(World& world, bool aState);
    // Whether the pointer is free for clicking (always true on touch builds and without a pointer).
    static bool Shown(World& world);
    // The pointer's default picture (the system arrow); touch builds have none.
    static void SetDefaultCursor(World& world);
};

}  // namespace rv
