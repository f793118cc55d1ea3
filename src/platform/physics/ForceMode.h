#pragma once
// How AddForce and AddTorque read their amount: a force over the step, an acceleration (mass
// ignored), an impulse, or a velocity change (mass ignored).
namespace rv {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

}  // namespace rv
