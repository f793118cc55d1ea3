#pragma once
// The named virtual axes and buttons every controller reads ("Fire1", "Horizontal" ...). Desktop
// bindings, touch controls, scripted input and the autoplayer all drive the same names.
//
// Edges are stamped with the frame that reports them. While the frame's input window is open
// (phase 1 of the frame: devices, bindings, script, UI events) a change shows this frame; a change
// made later in the frame (by a rule in Update, at end of frame) is queued and shows next frame,
// so every reader of one frame sees the same state.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/StringHash.h"

namespace rv {

class VirtualInput {
public:
    // Who holds a button: bindings follow devices every frame; manual holds come from touch
    // controls and scripts and last until released.
    enum class Source { Manual, Bound };

    // Starts frame reporting: applies queued changes and opens the input window.
    void BeginFrame();
    // Closes the window: later changes show next frame.
    void CloseWindow();
    bool windowOpen() const { return windowOpen_; }
    uint64_t frame() const { return frame_; }

    // --- reads --------------------------------------------------------------------------------
    // Held, or pressed this frame (a press and release inside one frame still reads as held once).
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    // The larger in magnitude of the bound value and the set value.
    float GetAxis(std::string_view name) const;
    bool ButtonExists(std::string_view name) const;
    bool AxisExists(std::string_view name) const;

    // --- writes (touch controls, scripted input, autoplayer) ------------------------------------
    void SetButtonDown(std::string_view name) { Change(name, Source::Manual, true); }
    void SetButtonUp(std::string_view name) { Change(name, Source::Manual, false); }
    // Like buttons, a value set after the input window shows from the next frame on.
    void SetAxis(std::string_view name, float value);
    void SetAxisZero(std::string_view name) { SetAxis(name, 0.0f); }
    // Releases every button held by a touch control or a script.
    void ReleaseAll();

    // --- recording and replay -------------------------------------------------------------------
    // What every reader sees this frame: each button's held/pressed/released and each axis value,
    // in name order.
    struct Visible {
        struct ButtonView {
            std::string name;
            bool held = false, down = false, up = false;
            bool operator==(const ButtonView&) const = default;
        };
        struct AxisView {
            std::string name;
            float value = 0.0f;
            bool operator==(const AxisView&) const = default;
        };
        std::vector<ButtonView> buttons;
        std::vector<AxisView> axes;
    };
    Visible CaptureVisible() const;
    // Makes this frame read exactly as `visible` says, whoever wrote what before.
    void RestoreVisible(const Visible& visible);
    // Called as the input window closes, when every source of the frame has written.
    void SetWindowCloseObserver(std::function<void(VirtualInput&)> observer) { onWindowClose_ = std::move(observer); }

    // --- bindings ---------------------------------------------------------------------------------
    void SetBoundButton(std::string_view name, bool held) { Change(name, Source::Bound, held); }
    void SetBoundAxis(std::string_view name, float value);
    // Makes a name known without changing it (bindings declare what they drive).
    void DefineButton(std::string_view name);
    void DefineAxis(std::string_view name);

private:
    static constexpr uint64_t kNever = ~uint64_t(0);
    struct Button {
        bool manual = false;
        bool bound = false;
        uint64_t downFrame = kNever;
        uint64_t upFrame = kNever;
        bool held() const { return manual || bound; }
    };
    struct Axis {
        float bound = 0.0f;
        float manual = 0.0f;
    };
    struct Pending {
        std::string name;
        Source source;
        bool down;
        bool releaseAll;
        bool axis = false;
        float value = 0.0f;
    };
    void Change(std::string_view name, Source source, bool down);
    void Apply(Button& b, Source source, bool down);
    const Button* FindButton(std::string_view name) const;
    void WarnUnknown(std::string_view kind, std::string_view name) const;
    Axis& AxisNamed(std::string_view name);

    uint64_t frame_ = 0;
    bool windowOpen_ = false;
    std::unordered_map<std::string, Button, StringHash, std::equal_to<>> buttons_;
    std::unordered_map<std::string, Axis, StringHash, std::equal_to<>> axes_;
    std::vector<Pending> pending_;
    std::vector<Pending> applying_;  // the queue being applied, kept for its room
    mutable std::unordered_set<std::string> warned_;
    mutable std::string warnKey_;
    std::function<void(VirtualInput&)> onWindowClose_;
};

}  // namespace rv
