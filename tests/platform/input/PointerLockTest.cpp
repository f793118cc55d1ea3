// A locked pointer: SDL's relative mode keeps the pointer at the window's edge while its motion
// keeps coming; the look axis must read that motion there, or the turn stops at the edge.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/InputBindings.h"
#include "platform/input/PointerCursor.h"
#include "platform/input/RawInput.h"
#include "platform/input/VirtualInput.h"

namespace rv {
namespace {

SDL_Event Motion(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = 0;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}

TEST(PointerLock, LookReadsMotionWhileThePointerStaysAtTheWindowEdge) {
    InputBindings bindings = InputBindings::Parse("axis Mouse X = mouse x * 0.1\naxis Mouse Y = mouse y * -0.1\n", "t");
    RawInput raw;
    VirtualInput in;
    bindings.Define(in);
    float turned = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        in.BeginFrame();
        raw.BeginFrame();
        // Two motion events a frame, the pointer pinned at the right edge of a 1280 x 720 window.
        raw.HandleEvent(Motion(1279, 360, 7, 0));
        raw.HandleEvent(Motion(1279, 360, 5, 0));
        bindings.Apply(raw, in);
        in.CloseWindow();
        EXPECT_FLOAT_EQ(raw.mousePosition().x, 1279.0f);
        EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 1.2f) << "frame " << frame;
        turned += in.GetAxis("Mouse X");
    }
    EXPECT_NEAR(turned, 72.0f, 1e-3f);
    // And the motion stops when the mouse does.
    in.BeginFrame();
    raw.BeginFrame();
    bindings.Apply(raw, in);
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 0.0f);
}

TEST(PointerLock, ALockedPointerReportsRelativeMotionAndAFreeOneDoesNot) {
    PointerCursor cursor;  // no window: the state asked for is the state kept
    EXPECT_TRUE(cursor.shown());
    EXPECT_FALSE(cursor.relativeMotion());
    cursor.SetShown(false);
    EXPECT_TRUE(cursor.locked());
    EXPECT_TRUE(cursor.relativeMotion());
    cursor.SetShown(true);
    EXPECT_FALSE(cursor.relativeMotion());
}

}  // namespace
}  // namespace rv
