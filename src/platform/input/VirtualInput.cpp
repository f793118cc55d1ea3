/*
 * Keeps named buttons and axes, each with a manual and a bound part that are combined on reading.
 * Button changes and manual axis values written while the window is open apply at once; later ones
 * wait in pending_ until BeginFrame replays them in order. Edges are frame numbers compared with
 * frame_, so they expire by themselves when the next frame starts.
 */
#include "platform/input/VirtualInput.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace rv {

void VirtualInput::BeginFrame() {
    ++frame_;
    // Must be set before the replay, or Change and ReleaseAll would queue the entries again.
    // Likewise frame_ advances first so that replayed edges belong to the new frame.
    windowOpen_ = true;
    applying_.clear();
    applying_.swap(pending_);
    for (const Pending& p : applying_) {
        if (p.axis) AxisNamed(p.name).manual = p.value;
        else if (p.releaseAll) ReleaseAll();
        else Change(p.name, p.source, p.down);
    }
    applying_.clear();
}

// Creates the axis at zero on first use; a string is built only then.
VirtualInput::Axis& VirtualInput::AxisNamed(std::string_view name) {
    auto it = axes_.find(name);
    if (it == axes_.end()) it = axes_.emplace(std::string(name), Axis{}).first;
    return it->second;
}

void VirtualInput::CloseWindow() {
    // The observer runs while the window is still open, so button changes it makes show in this
    // frame. A second close in the same frame does not call it again.
    if (windowOpen_ && onWindowClose_) onWindowClose_(*this);
    windowOpen_ = false;
}

VirtualInput::Visible VirtualInput::CaptureVisible() const {
    Visible v;
    for (const auto& [name, b] : buttons_) v.buttons.push_back({name, b.held(), b.downFrame == frame_, b.upFrame == frame_});
    for (const auto& [name, a] : axes_) v.axes.push_back({name, std::fabs(a.manual) > std::fabs(a.bound) ? a.manual : a.bound});
    // The maps have no stable order; sorting makes captures comparable.
    std::sort(v.buttons.begin(), v.buttons.end(), [](auto& a, auto& b) { return a.name < b.name; });
    std::sort(v.axes.begin(), v.axes.end(), [](auto& a, auto& b) { return a.name < b.name; });
    return v;
}

// Everything is reset first, so names absent from `visible` read as idle. Held states and axis
// values go into the manual part and last until written again.
void VirtualInput::RestoreVisible(const Visible& visible) {
    for (auto& [name, b] : buttons_) b = Button{};
    for (auto& [name, a] : axes_) a = Axis{};
    for (const Visible::ButtonView& view : visible.buttons) {
        Button& b = buttons_[view.name];
        b.manual = view.held;
        b.bound = false;
        b.downFrame = view.down ? frame_ : kNever;
        b.upFrame = view.up ? frame_ : kNever;
    }
    for (const Visible::AxisView& view : visible.axes) axes_[view.name] = Axis{0.0f, view.value};
}

// Edges follow the combined hold. If touch and a key both hold Fire1, releasing one stamps
// nothing; releasing the second stamps upFrame.
void VirtualInput::Apply(Button& b, Source source, bool down) {
    bool wasHeld = b.held();
    (source == Source::Manual ? b.manual : b.bound) = down;
    if (!wasHeld && b.held()) b.downFrame = frame_;
    if (wasHeld && !b.held()) b.upFrame = frame_;
}

void VirtualInput::Change(std::string_view name, Source source, bool down) {
    if (!windowOpen_) {
        pending_.push_back({std::string(name), source, down, false});
        return;
    }
    auto it = buttons_.find(name);
    if (it == buttons_.end()) it = buttons_.emplace(std::string(name), Button{}).first;
    Apply(it->second, source, down);
}

// Leaves bound holds alone. When queued it keeps its place, so a press queued after it survives.
void VirtualInput::ReleaseAll() {
    if (!windowOpen_) {
        pending_.push_back({"", Source::Manual, false, true});
        return;
    }
    for (auto& [name, b] : buttons_) Apply(b, Source::Manual, false);
}

const VirtualInput::Button* VirtualInput::FindButton(std::string_view name) const {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) {
        WarnUnknown("button", name);
        return nullptr;
    }
    return &it->second;
}

void VirtualInput::WarnUnknown(std::string_view kind, std::string_view name) const {
    // A misspelt name would otherwise read as "never pressed" without a word.
    // Asked every frame for the same name: look before building the key to keep.
    warnKey_.assign(kind);
    // The kind is part of the key, so a button and an axis of the same name each get their own
    // warning.
    warnKey_ += ':';
    warnKey_ += name;
    if (warned_.find(warnKey_) == warned_.end() && warned_.insert(warnKey_).second)
        Log::Warning("VirtualInput", Str("no ", kind, " named \"", name, "\" is bound or pressed yet; it reads as idle"));
}

bool VirtualInput::GetButton(std::string_view name) const {
    const Button* b = FindButton(name);
    return b && (b->held() || b->downFrame == frame_);
}

bool VirtualInput::GetButtonDown(std::string_view name) const {
    const Button* b = FindButton(name);
    return b && b->downFrame == frame_;
}

bool VirtualInput::GetButtonUp(std::string_view name) const {
    const Button* b = FindButton(name);
    return b && b->upFrame == frame_;
}

// With bound 0.3 and manual -0.75 the result is -0.75; equal magnitudes go to the bound value.
// CaptureVisible uses the same rule.
float VirtualInput::GetAxis(std::string_view name) const {
    auto it = axes_.find(name);
    if (it == axes_.end()) {
        WarnUnknown("axis", name);
        return 0.0f;
    }
    const Axis& a = it->second;
    return std::fabs(a.bound) >= std::fabs(a.manual) ? a.bound : a.manual;
}

bool VirtualInput::ButtonExists(std::string_view name) const { return buttons_.count(name) > 0; }
bool VirtualInput::AxisExists(std::string_view name) const { return axes_.count(name) > 0; }

void VirtualInput::SetAxis(std::string_view name, float value) {
    if (!windowOpen_) {
        pending_.push_back({std::string(name), Source::Manual, false, false, true, value});
        return;
    }
    AxisNamed(name).manual = value;
}
// Unlike SetAxis, this writes at once even when the window is closed.
void VirtualInput::SetBoundAxis(std::string_view name, float value) { AxisNamed(name).bound = value; }
// An existing button keeps its holds and edges.
void VirtualInput::DefineButton(std::string_view name) {
    if (buttons_.find(name) == buttons_.end()) buttons_.emplace(std::string(name), Button{});
}
void VirtualInput::DefineAxis(std::string_view name) { AxisNamed(name); }

}  // namespace rv
