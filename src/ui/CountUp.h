#pragma once
// A number that counts from one value to another, one step per frame, for the cash and reward
// displays. The step is a fiftieth of the distance, rounded away from zero and at least 1, so
// every count ends, small and negative ones included.
#include <cstdint>

namespace rv {

class CountUp {
public:
    CountUp() = default;
    explicit CountUp(int32_t aValue) : shown_(aValue), target_(aValue) {}

    // Starts counting from `aFrom` to `aTo` (a running count is dropped).
    void Start(int32_t aFrom, int32_t aTo);
    // Shows `aValue` at once.
    void Set(int32_t aValue);
    // One frame: moves by the step, or onto the target once it is closer than one step.
    // Returns true while still counting.
    bool Tick();

    int32_t shown() const { return shown_; }
    int32_t target() const { return target_; }
    int32_t step() const { return step_; }
    bool running() const { return running_; }

    // ceil(|distance| / 50), at least 1, with the distance's sign (0 for no distance).
    static int32_t StepFor(int64_t aDistance);

private:
    int32_t shown_ = 0;
    int32_t target_ = 0;
    int32_t step_ = 0;
    bool running_ = false;
};

}  // namespace rv
