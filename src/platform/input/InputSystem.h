#pragma once
// The input facility of a world: raw device state, the persistent virtual layer, the desktop
// bindings and the scripted input, advanced in phase 1 of every frame. It lives as long as the
// world, so held virtual buttons survive scene loads.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/InputBindings.h"
#include "platform/input/InputScript.h"
#include "platform/input/RawInput.h"
#include "platform/input/VirtualInput.h"
#include "platform/scene/WorldSystem.h"

union SDL_Event;

namespace rv {

class Resources;

class InputSystem : public WorldSystem {
public:
    static constexpr const char* kBindingsPath = "Input/Bindings.txt";

    InputSystem();
    ~InputSystem() override;

    RawInput& raw() { return raw_; }
    VirtualInput& input() { return input_; }
    const InputBindings& bindings() const { return bindings_; }

    // Loads the desktop bindings from content; throws ContentError for a bad line. A missing
    // file is logged as an error and leaves the devices unbound.
    void LoadBindings(const Resources& resources);
    void SetBindings(InputBindings bindings);
    void SetScript(InputScript script) { script_ = std::move(script); }
    bool hasScript() const { return script_.has_value(); }
    // Touch builds: the mouse acts as a finger so the UI sees touches.
    void SetTouchBuild(bool touch) { raw_.SetMouseActsAsFinger(touch); }

    // Platform events wait here until the next frame's input phase.
    void QueueEvent(const SDL_Event& event);

    void OnFrameBegin(World& world) override;

private:
    RawInput raw_;
    VirtualInput input_;
    InputBindings bindings_;
    std::optional<InputScript> script_;
    struct QueuedEvents;
    std::unique_ptr<QueuedEvents> queued_;
};

}  // namespace rv
