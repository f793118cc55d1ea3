/*
 * Builds manager objects below the boot object and keeps handles to them for the rest of the game.
 * Initialize goes through CreateManager for its managers; the cheat console is first looked up in
 * the registry, because CreateManager reports a missing kind as an error.
 */
#include "core/Scripts.h"

#include "core/AudioManager.h"
#include "core/InputManager.h"
#include "core/StartManager.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace rv {

Component* Scripts::CreateManager(SceneObject& parent, std::string_view kind) {
    World& world = parent.world();
    SceneObject* object = world.CreateObject(std::string(kind), &parent);
    Component* component = object->AddComponent(kind);
    if (!component) {
        Log::Error("Scripts", Str(kind, " is not part of this build; its features are unavailable."));
        // Removes the child just made, so no empty object with the missing manager's name stays
        // below the parent.
        world.DestroyImmediate(object);
    }
    return component;
}

void Scripts::Initialize(SceneObject& managersParent) {
    Log::Info("Scripts", "Initialize()");
    audioManager = Ref<Component>(CreateManager(managersParent, "AudioManager")).As<AudioManager>();
    inputManager = Ref<Component>(CreateManager(managersParent, "InputManager")).As<InputManager>();
    // The developer cheat console is optional: builds without it just have no cheats.
    if (ComponentRegistry::Global().Find("CheatManager")) cheatManager = CreateManager(managersParent, "CheatManager");
}

// Empties the handles but destroys nothing; a handle added to the class needs its line here or it
// outlasts the reset.
void Scripts::ResetToDefaults() {
    inputManager.reset();
    audioManager.reset();
    cheatManager.reset();
    medalsManager.reset();
    startManager.reset();
    levelScript.reset();
    interfaceScript.reset();
    battleMainUI.reset();
    adRecommend.reset();
    adIcon.reset();
    hammer.reset();
    map.reset();
}

}  // namespace rv
