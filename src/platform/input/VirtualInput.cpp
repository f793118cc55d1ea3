#include "platform/input/VirtualInput.h"

#include <cmath>

#include "platform/core/Log.h"

namespace rv {

void VirtualInput::BeginFrame() {
    ++frame_;
    windowOpen_ = true;
    std::vector<Pending> queued;
    queued.swap(pending_);
    for (const Pending& p : queued) {
        if (p.releaseAll) ReleaseAll();
        else Change(p.name, p.source, p.down);
    }
}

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
    auto it = buttons_.find(std::string(name));
    if (it == buttons_.end()) it = buttons_.emplace(std::string(name), Button{}).first;
    Apply(it->second, source, down);
}

void VirtualInput::ReleaseAll() {
    if (!windowOpen_) {
        pending_.push_back({"", Source::Manual, false, true});
        return;
    }
    for (auto& [name, b] : buttons_) Apply(b, Source::Manual, false);
}

const VirtualInput::Button* VirtualInput::FindButton(std::string_view name) const {
    auto it = buttons_.find(std::string(name));
    if (it == buttons_.end()) {
        WarnUnknown("button", name);
        return nullptr;
    }
    return &it->second;
}

void VirtualInput::WarnUnknown(std::string_view kind, std::string_view name) const {
    // A misspelt name would otherwise read as "never pressed" without a word.
    if (warned_.insert(std::string(kind) + ":" + std::string(name)).second)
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

float VirtualInput::GetAxis(std::string_view name) const {
    auto it = axes_.find(std::string(name));
    if (it == axes_.end()) {
        WarnUnknown("axis", name);
        return 0.0f;
    }
    const Axis& a = it->second;
    return std::fabs(a.bound) >= std::fabs(a.manual) ? a.bound : a.manual;
}

bool VirtualInput::ButtonExists(std::string_view name) const { return buttons_.count(std::string(name)) > 0; }
bool VirtualInput::AxisExists(std::string_view name) const { return axes_.count(std::string(name)) > 0; }

void VirtualInput::SetAxis(std::string_view name, float value) { axes_[std::string(name)].manual = value; }
void VirtualInput::SetBoundAxis(std::string_view name, float value) { axes_[std::string(name)].bound = value; }
void VirtualInput::DefineButton(std::string_view name) { buttons_.try_emplace(std::string(name)); }
void VirtualInput::DefineAxis(std::string_view name) { axes_.try_emplace(std::string(name)); }

}  // namespace rv
