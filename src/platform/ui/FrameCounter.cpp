/*
 * Times whole frames and reports the averages as an on-screen label and, when logging is on, as
 * periodic log lines. OnFrameBegin handles the toggle button; OnFrameEnd measures the frame, feeds
 * AddFrame and then refreshes the overlay. The label is computed even while hidden, so it is ready
 * when the overlay appears.
 */
#include "platform/ui/FrameCounter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/app/EngineConfig.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SystemRegistry.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace rv {

RV_SYSTEM_KIND(FrameCounter, SystemOrder::UI + 10, [](World& world, const EngineConfig& config) -> WorldSystem* {
    return world.AddSystem<FrameCounter>(!config.logPath.empty());
});

namespace {
std::string Milliseconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds * 1000.0);
    return text;
}
}  // namespace

// Keeps two independent running averages, one restarted by elapsed time for the label and one
// restarted by frame count for the log. The rate comes from the mean frame time: 30 frames that
// add up to 0.5 s give a mean of 0.0167 s, shown as 60 fps and 16.7 ms.
void FrameCounter::AddFrame(double aSeconds) {
    ++frames_;
    labelSum_ += aSeconds;
    ++labelCount_;
    if (labelSum_ >= kLabelSeconds) {
        const double mean = labelSum_ / labelCount_;
        label_ = Str(mean > 0.0 ? static_cast<int>(std::lround(1.0 / mean)) : 0, " fps  ", Milliseconds(mean), " ms");
        labelSum_ = 0.0;
        labelCount_ = 0;
    }
    if (!log_) return;
    logSum_ += aSeconds;
    logWorst_ = std::max(logWorst_, aSeconds);
    if (++logCount_ < kLogEvery) return;
    const double mean = logSum_ / logCount_;
    // The range covers just the frames in this batch: with 600 frames counted and 300 in the
    // batch, it reads 301-600.
    Log::Info("FrameCounter", Str("frames ", frames_ - uint64_t(logCount_) + 1, "-", frames_, ": ", Milliseconds(mean),
                                  " ms a frame (", mean > 0.0 ? static_cast<int>(std::lround(1.0 / mean)) : 0,
                                  " fps), slowest ", Milliseconds(logWorst_), " ms"));
    logCount_ = 0;
    logSum_ = logWorst_ = 0.0;
}

void FrameCounter::OnFrameBegin(World& aWorld) {
    InputSystem* input = aWorld.GetSystem<InputSystem>();
    if (input && input->input().ButtonExists(kToggleButton) && input->input().GetButtonDown(kToggleButton))
        SetShown(aWorld, !shown_);
}

// Measured from one frame's end to the next, so the time spent presenting counts too.
void FrameCounter::OnFrameEnd(World& aWorld) {
    const uint64_t now = SDL_GetPerformanceCounter();
    // The first call has no earlier reading to subtract, so it only sets the starting point.
    if (lastCounter_ != 0) AddFrame(static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency()));
    lastCounter_ = now;
    if (shown_) UpdateOverlay(aWorld);
}

void FrameCounter::SetShown(World& aWorld, bool aShown) {
    shown_ = aShown;
    // The overlay is built on the first showing; later toggles only switch the root object on and
    // off.
    if (aShown && !overlay_) {
        // Its own canvas above every other, kept across scene loads.
        SceneObject* root = aWorld.CreateObject("FrameCounterOverlay");
        aWorld.MarkPersistent(root);
        root->AddComponent<RectTransform>()->Stretch();
        root->AddComponent<Canvas>()->sortOrder = 10000;
        SceneObject* textObject = aWorld.CreateObject("Text", root);
        auto* rect = textObject->AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = {0.0f, 1.0f};
        rect->pivot = {0.0f, 1.0f};
        rect->anchoredPosition = {12.0f, -8.0f};
        rect->sizeDelta = {220.0f, 26.0f};
        auto* text = textObject->AddComponent<Text>();
        text->fontSize = 18;
        text->alignment = "LowerLeft";
        text->outline = true;
        text->raycastTarget = false;
        overlay_ = Ref<SceneObject>(root);
    }
    if (SceneObject* overlay = overlay_.get()) overlay->SetActive(aShown);
    // The text is not updated while hidden, so it is refreshed here rather than showing an old
    // value until the frame ends.
    if (aShown) UpdateOverlay(aWorld);
    Log::Info("FrameCounter", aShown ? "frame counter shown" : "frame counter hidden");
}

void FrameCounter::UpdateOverlay(World&) {
    SceneObject* overlay = overlay_.get();
    if (!overlay) return;
    // The child is found by the name given in SetShown, so the two must match. Until the first
    // averaging period is complete the label is empty and a placeholder is shown.
    if (Transform* t = overlay->transform().Find("Text"))
        if (auto* text = t->gameObject()->GetComponent<Text>()) text->text = label_.empty() ? "-- fps" : label_;
}

}  // namespace rv
