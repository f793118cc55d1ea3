#include "platform/app/FrameLoop.h"

#include <exception>
#include <string>
#include <unordered_set>

#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/scene/World.h"

namespace rv {

namespace {

// Component hooks are guarded one by one inside World; a facility's phase is guarded here, so bad
// content met while drawing, mixing or animating (a broken picture, a bad number) is reported
// once, with the file it names, and the game goes on. Scene switches at the frame's end are
// not guarded: a scene that cannot load must stop the run.
void ReportOnce(const char* phase, const std::string& message) {
    static std::unordered_set<std::string> reported;  // a log throttle: each fault is told once
    if (reported.size() < 256 && reported.insert(message).second) Log::Error("FrameLoop", Str(phase, " failed: ", message));
}

template <class Phase>
void Guarded(const char* phase, Phase&& run) {
    try {
        run();
    } catch (const std::exception& e) {
        ReportOnce(phase, e.what());
    }
}

}  // namespace

// The one place the frame order is written down. Tests pin it; game rules rely on it.
void FrameLoop::RunFrame(World& world, float realDeltaSeconds) {
    Time& time = world.time();
    SequenceScheduler& sequences = world.sequences();
    auto& systems = world.systems();

    // 1. Platform events into raw input, then UI events and virtual-button edges.
    time.BeginFrame(realDeltaSeconds);
    for (auto& s : systems) Guarded("OnFrameBegin", [&] { s->OnFrameBegin(world); });
    // Components added before this frame get Start before their first FixedUpdate or Update.
    world.RunStarts();

    // 2. Fixed steps while the accumulator (in game time) holds them: FixedUpdate, then the
    //    physics step and its trigger and collision callbacks.
    int steps = 0;
    while (time.TakeFixedStep()) {
        time.EnterFixedStep();
        world.RunFixedUpdates();
        for (auto& s : systems) Guarded("OnFixedStep", [&] { s->OnFixedStep(world); });
        sequences.AfterFixedStep();
        time.LeaveFixedStep();
        if (++steps >= kMaxFixedStepsPerFrame) {
            time.DiscardOwedSteps();
            break;
        }
    }

    // 3. Update of every enabled component in creation order; then navigation crowds.
    world.RunUpdates();
    for (auto& s : systems) Guarded("OnAfterUpdate", [&] { s->OnAfterUpdate(world); });

    // 4. Delayed calls and sequences that are due.
    sequences.RunDueInvokes();
    sequences.ResumeDue();

    // 5. Animation: parameters, states, events.
    for (auto& s : systems) Guarded("OnAnimate", [&] { s->OnAnimate(world); });

    // 6. LateUpdate (cameras follow here), then end-of-frame waits.
    world.RunLateUpdates();
    for (auto& s : systems) Guarded("OnAfterLateUpdate", [&] { s->OnAfterLateUpdate(world); });
    sequences.ResumeEndOfFrame();

    // 7. Render, then the deferred destroys, then scene switches asked for during the frame.
    for (auto& s : systems) Guarded("OnRender", [&] { s->OnRender(world); });
    world.ReleaseDestroyed();
    for (auto& s : systems) s->OnFrameEnd(world);
}

}  // namespace rv
