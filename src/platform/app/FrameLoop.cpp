#include "platform/app/FrameLoop.h"

#include "platform/scene/World.h"

namespace rv {

// The one place the frame order is written down. Tests pin it; game rules rely on it.
void FrameLoop::RunFrame(World& world, float realDeltaSeconds) {
    Time& time = world.time();
    SequenceScheduler& sequences = world.sequences();
    auto& systems = world.systems();

    // 1. Platform events into raw input, then UI events and virtual-button edges.
    time.BeginFrame(realDeltaSeconds);
    for (auto& s : systems) s->OnFrameBegin(world);
    // Components added before this frame get Start before their first FixedUpdate or Update.
    world.RunStarts();

    // 2. Fixed steps while the accumulator (in game time) holds them: FixedUpdate, then the
    //    physics step and its trigger and collision callbacks.
    int steps = 0;
    while (time.TakeFixedStep()) {
        time.EnterFixedStep();
        world.RunFixedUpdates();
        for (auto& s : systems) s->OnFixedStep(world);
        sequences.AfterFixedStep();
        time.LeaveFixedStep();
        if (++steps >= kMaxFixedStepsPerFrame) {
            time.DiscardOwedSteps();
            break;
        }
    }

    // 3. Update of every enabled component in creation order; then navigation crowds.
    world.RunUpdates();
    for (auto& s : systems) s->OnAfterUpdate(world);

    // 4. Delayed calls and sequences that are due.
    sequences.RunDueInvokes();
    sequences.ResumeDue();

    // 5. Animation: parameters, states, events.
    for (auto& s : systems) s->OnAnimate(world);

    // 6. LateUpdate (cameras follow here), then end-of-frame waits.
    world.RunLateUpdates();
    for (auto& s : systems) s->OnAfterLateUpdate(world);
    sequences.ResumeEndOfFrame();

    // 7. Render, then the deferred destroys, then scene switches asked for during the frame.
    for (auto& s : systems) s->OnRender(world);
    world.ReleaseDestroyed();
    for (auto& s : systems) s->OnFrameEnd(world);
}

}  // namespace rv
