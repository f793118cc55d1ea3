#pragma once
// Base of every vehicle controller: the wishes (axes and buttons) the vehicle reads. The player's
// controller fills them from input, the AI controller by itself; the vehicle never reads input.
#include <string>

#include "platform/scene/Component.h"

namespace rv {

class Vehicle;

class VehicleInputController : public Component {
public:
    std::string type = "Empty";
    float verAxis = 0.0f;
    float horAxis = 0.0f;
    bool verAxisAsBool = false;
    bool horAxisAsBool = false;
    bool drift = false;
    bool addSpeed = false;
    bool primaryFire = false;
    bool secondaryFire = false;
    bool use = false;
    bool up = false;
    bool down = false;

    virtual void Initialize() {}
    // The vehicle runs it once a frame while it is active, allows input and the game runs.
    virtual void ControllerUpdate() {}
    // Clears the wishes.
    virtual void Reset();
    // Undoes what Initialize set up elsewhere and removes the component.
    virtual void Destroy();

    // The vehicle this controller sits on.
    Vehicle* vehicle() const;

protected:
    // Whether the world reads a player's input at all (tests and tools script the wishes instead).
    bool HasInput() const;
    // The player's virtual axes and buttons by name; 0 / false for a name the input lacks (or
    // with no input system at all).
    float InputAxis(const char* aName) const;
    bool InputHeld(const char* aName) const;
    bool InputPressed(const char* aName) const;
};

}  // namespace rv
