#pragma once
// How a dynamic body's pose reaches its transform between physics steps: the last step's pose,
// or a blend of the last two steps by the time into the current step.
namespace rv {

enum class RigidbodyInterpolation { None = 0, Interpolate = 1 };

}  // namespace rv
