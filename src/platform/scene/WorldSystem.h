#pragma once
// A facility that takes part in the frame loop (input, physics, navigation, animation, audio,
// rendering). Systems run in the order they were added to the world, at the phases of
// app/FrameLoop.cpp.
#include <string>

namespace rv {

class World;

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // 1. Platform events into raw input, then UI events and virtual-button edges.
    virtual void OnFrameBegin(World&) {}
    // 2. After every FixedUpdate of one fixed step: the physics step and its callbacks.
    virtual void OnFixedStep(World&) {}
    // 3b. After every Update (navigation crowds).
    virtual void OnAfterUpdate(World&) {}
    // 5. Animation.
    virtual void OnAnimate(World&) {}
    // 6b. After LateUpdate (listener and camera-dependent work).
    virtual void OnAfterLateUpdate(World&) {}
    // 7. Render (nothing in headless).
    virtual void OnRender(World&) {}
    // After the deferred destroys of the frame.
    virtual void OnFrameEnd(World&) {}
    // Scene changes: before the old scene's objects go, after the new scene's objects exist.
    virtual void OnSceneUnloading(World&, const std::string&) {}
    virtual void OnSceneLoaded(World&, const std::string&) {}
    // The app asks every system for a screenshot at the end of a run; the renderer answers.
    virtual bool WriteScreenshot(const std::string&) { return false; }
};

}  // namespace rv
