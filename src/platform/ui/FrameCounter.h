#pragma once
// How fast the game runs, for players and for whoever reads a log: the wall time of each frame,
// shown on request in a small overlay ("60 fps  16.7 ms"; the virtual button "FrameCounter"
// switches it) and, in runs with a log file, written there every kLogEvery frames.
#include <cstdint>
#include <string>

#include "platform/scene/Ref.h"
#include "platform/scene/WorldSystem.h"

namespace rv {

class SceneObject;

class FrameCounter : public WorldSystem {
public:
    static constexpr const char* kToggleButton = "FrameCounter";
    static constexpr int kLogEvery = 120;
    static constexpr double kLabelSeconds = 0.5;  // the overlay shows the mean over this long

    explicit FrameCounter(bool aLogFrameTimes) : log_(aLogFrameTimes) {}

    // One frame took `aSeconds` of wall time: counts it for the overlay and the log.
    void AddFrame(double aSeconds);
    // "60 fps  16.7 ms" for the frames of the last label period ("" before the first one).
    const std::string& label() const { return label_; }
    bool shown() const { return shown_; }
    void SetShown(World& aWorld, bool aShown);

    void OnFrameBegin(World& aWorld) override;
    void OnFrameEnd(World& aWorld) override;

private:
    void UpdateOverlay(World& aWorld);

    bool log_;
    bool shown_ = false;
    std::string label_;
    uint64_t frames_ = 0;
    // The log's run of frames.
    int logCount_ = 0;
    double logSum_ = 0.0, logWorst_ = 0.0;
    // The overlay's period.
    int labelCount_ = 0;
    double labelSum_ = 0.0;
    uint64_t lastCounter_ = 0;
    Ref<SceneObject> overlay_;
};

}  // namespace rv
