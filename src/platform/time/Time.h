#pragma once
// Frame and game time of one world. Game time follows the time scale; real time does not.
// In headless runs the host feeds a fixed frame step, so real time is simulated too.
#include <cstdint>

namespace rv {

class Time {
public:
    // Scaled frame time; inside a fixed step it is the fixed step length (as rules expect).
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float smoothDeltaTime() const { return smoothDeltaTime_; }
    // Game time since start (scaled).
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double fixedTime() const { return fixedTime_; }
    double unscaledTime() const { return unscaledTime_; }
    double realtimeSinceStartup() const { return realtime_; }
    float timeScale() const { return timeScale_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    uint64_t frameCount() const { return frameCount_; }
    uint64_t fixedStepCount() const { return fixedStepCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    // The physics step length; clamped to a sane minimum so a bad value cannot stall a frame.
    void SetFixedDeltaTime(float step) { fixedDeltaTime_ = step < 0.0001f ? 0.0001f : step; }
    // The largest game time one frame may advance (caps fixed steps per frame).
    void SetMaximumDeltaTime(float seconds) { maximumDeltaTime_ = seconds; }
    // Frames per second a windowed run holds itself to (on top of vsync); 0 or less leaves the
    // pace to the display. Runs with a fixed frame step (headless, offscreen) ignore it.
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
    // How long a frame that took `frameSeconds` still waits to keep to `targetFrameRate`.
    static double SecondsToWait(int targetFrameRate, double frameSeconds) {
        if (targetFrameRate <= 0) return 0.0;
        const double wait = 1.0 / targetFrameRate - frameSeconds;
        return wait > 0.0 ? wait : 0.0;
    }

    // Advances the clocks by one frame of `realDelta` seconds (called by the frame loop).
    void BeginFrame(float realDelta);
    // Fixed-step bookkeeping (called by the frame loop).
    bool TakeFixedStep();
    // Drops fixed steps still owed (after the per-frame cap was reached).
    void DiscardOwedSteps() { accumulator_ = 0.0; }
    void EnterFixedStep() { inFixedStep_ = true; }
    void LeaveFixedStep() { inFixedStep_ = false; }

private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float smoothDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double fixedTime_ = 0.0;
    double unscaledTime_ = 0.0;
    double realtime_ = 0.0;
    float timeScale_ = 1.0f;
    float fixedDeltaTime_ = 0.02f;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    double accumulator_ = 0.0;
    int targetFrameRate_ = -1;
    uint64_t frameCount_ = 0;
    uint64_t fixedStepCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace rv
