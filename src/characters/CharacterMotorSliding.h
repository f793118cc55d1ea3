#pragma once
// Sliding of a CharacterMotor on ground too steep to stand on.
namespace rv {

struct CharacterMotorSliding {
    bool enabled = true;
    float slidingSpeed = 15.0f;
    float sidewaysControl = 1.0f;
    float speedControl = 0.4f;
};

}  // namespace rv
