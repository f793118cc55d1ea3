/*
 * Gathers one frame of input: platform events wait in a queue, OnFrameBegin feeds them to the raw
 * device state, and the script and bindings then turn that into named virtual input. Window
 * events, bindings and the script are hooked up when the system is created.
 */
#include "platform/input/InputSystem.h"

#include <SDL.h>

#include "platform/app/EngineConfig.h"
#include "platform/core/Log.h"
#include "platform/render/Window.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SystemRegistry.h"
#include "platform/scene/World.h"
#include "platform/ui/UISystem.h"

namespace rv {

// Defined here so the header can forward-declare SDL_Event; the destructor below is defaulted
// after it because unique_ptr needs the complete type.
struct InputSystem::QueuedEvents {
    std::vector<SDL_Event> events;
};

InputSystem::InputSystem() : queued_(std::make_unique<QueuedEvents>()) {}
InputSystem::~InputSystem() = default;

void InputSystem::LoadBindings(const Resources& resources) {
    std::optional<std::string> path = resources.Resolve(kBindingsPath);
    std::optional<std::string> text = resources.ReadText(kBindingsPath);
    if (!path || !text) {
        Log::Error("InputSystem", Str("no desktop bindings at content/", kBindingsPath, "; keys, mouse and pads drive nothing"));
        return;
    }
    SetBindings(InputBindings::Parse(*text, *path));
}

void InputSystem::SetBindings(InputBindings bindings) {
    bindings_ = std::move(bindings);
    // Names are declared up front, before any device has driven them.
    bindings_.Define(input_);
}

void InputSystem::QueueEvent(const SDL_Event& event) { queued_->events.push_back(event); }

void InputSystem::OnFrameBegin(World& world) {
    // Opens the virtual window first; otherwise the script and binding writes below would be
    // queued for the next frame.
    input_.BeginFrame();
    raw_.BeginFrame();
    for (const SDL_Event& e : queued_->events) raw_.HandleEvent(e);
    queued_->events.clear();
    // Runs after the real events and before the bindings, so scripted keys reach the bindings in
    // the same frame.
    if (script_) script_->Play(world.time().realtimeSinceStartup(), world.time().frameCount(), raw_, input_);
    bindings_.Apply(raw_, input_);
    // The UI system closes the input window after its pointer events; without one, close it here.
    if (!world.GetSystem<UISystem>()) input_.CloseWindow();
}

RV_SYSTEM_KIND(InputSystem, SystemOrder::Input, [](World& world, const EngineConfig& config) -> WorldSystem* {
    auto* system = world.AddSystem<InputSystem>();
    if (config.window) config.window->AddEventListener([system](const SDL_Event& e) { system->QueueEvent(e); });
    if (config.resources) system->LoadBindings(*config.resources);
    if (!config.inputScript.empty()) system->SetScript(InputScript::Load(config.inputScript));
    return system;
});

}  // namespace rv
