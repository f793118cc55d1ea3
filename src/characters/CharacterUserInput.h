#pragma once
// The hero's controller: turns the virtual axes and buttons (desktop bindings or touch controls)
// into the controller's wishes, and turns the hero with the mouse or with horizontal swipes.
#include <string>
#include <string_view>

#include "characters/CharacterInputController.h"

namespace rv {

class VirtualInput;

class CharacterUserInput : public CharacterInputController {
public:
    bool dpadLeft = false;
    bool dpadRight = false;
    bool continuesX = true;
    float storedY = 0.0f;
    float maxAngle = 180.0f;
    float lerpFactor = 0.7f;
    bool hasCarSpawn = false;
    // Degrees per unit of "Mouse X" (times the mouse sensitivity) when no game camera follows the
    // hero; with one, he turns exactly as far as the camera's look input does.
    static constexpr float kTurnWithoutCamera = 10.0f;

    void InitializeSpecific() override;
    void Update() override;
    void Reset() override;

    // The own-vehicle index of a shop item: none -> -1, "ShopItem5" -> 0, "ShopItem21".."24" -> 1..4,
    // anything else keeps `aPrevious`.
    static int32_t VehicleIndex(const std::string& aShopItem, int32_t aPrevious);

    // The desktop turn of this frame for a horizontal reading.
    float DesktopTurn(float aReading) const;

private:
    float Axis(const VirtualInput* in, std::string_view name) const;
};

}  // namespace rv
