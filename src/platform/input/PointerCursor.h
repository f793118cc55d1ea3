#pragma once
// The mouse pointer of the window: shown and free, or hidden and held inside the window. Without a
// window (headless runs, tests) it only keeps the state asked for.
#include "platform/scene/WorldSystem.h"

namespace rv {

class Window;

class PointerCursor : public WorldSystem {
public:
    explicit PointerCursor(Window* window = nullptr) : window_(window) {}

    void SetShown(bool shown);
    bool shown() const { return shown_; }
    bool locked() const { return !shown_; }

private:
    Window* window_;
    bool shown_ = true;
};

}  // namespace rv
