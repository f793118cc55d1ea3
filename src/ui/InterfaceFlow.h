#pragma once
// What the panels ask of the interface controller, which sits above them in the game's flow and
// implements this; the panels reach it through `InterfaceFlow::Current()`.
#include <string>

namespace rv {

class SceneObject;

class InterfaceFlow {
public:
    // The interface controller of the loaded scene, or null.
    static InterfaceFlow* Current();

    virtual ~InterfaceFlow() = default;

    // Plays the named fade of the interface canvas.
    virtual void Fade(const std::string& fadeName) = 0;
    // The object the keyboard and pad navigation start from.
    virtual void SetSelectedObject(SceneObject* object) = 0;
    // Runs the interface command of a button name, as a click on that button does.
    virtual void OnButton(const std::string& aButtonName) = 0;
};

}  // namespace rv
