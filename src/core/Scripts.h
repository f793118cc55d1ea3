#pragma once
// Registry of the single instances of the managers and main components, through which the parts
// of the game reach each other. Everything is held by handle, so a destroyed owner reads as empty.
// Kinds of this layer or below are held typed. Kinds of the layers above are held as components,
// and each such kind reads its own entry back through one typed accessor of its own (e.g.
// `Ravozi::Current()`, `InterfaceScript::Current()`), so the cast is written once, beside the kind.
#include <string_view>

#include "platform/scene/Ref.h"

namespace rv {

class AudioManager;
class Component;
class SceneObject;
class StartManager;
class InputManager;

class Scripts {
public:
    Scripts() = delete;

    // Created by Initialize, live for the whole run.
    static inline Ref<InputManager> inputManager;
    static inline Ref<AudioManager> audioManager;
    static inline Ref<Component> cheatManager;
    // Created at start-up after the medal progress is known.
    static inline Ref<Component> medalsManager;
    static inline Ref<StartManager> startManager;
    // Set by their owners when created; valid while their scene is loaded.
    static inline Ref<Component> levelScript;
    static inline Ref<Component> interfaceScript;
    static inline Ref<Component> battleMainUI;
    static inline Ref<Component> adRecommend;
    static inline Ref<Component> adIcon;
    // The hero (`Ravozi`).
    static inline Ref<Component> hammer;
    static inline Ref<Component> map;

    // Logs "[Scripts] Initialize()" and creates the audio manager, the input manager and the
    // cheat console, in this order, as children of `managersParent` (the persistent boot object).
    static void Initialize(SceneObject& managersParent);
    // A child object named after `kind` carrying that registered component kind. A kind that is
    // not part of this build is logged as an error and yields null.
    static Component* CreateManager(SceneObject& parent, std::string_view kind);
    static void ResetToDefaults();
};

}  // namespace rv
