#pragma once
// What characters (and the vehicles and props above them) tell the story mission: a target
// gone, the hero's death, and when in the attempt something happened. The mission manager
// answers once it has installed itself.
#include <cstdint>
#include <string>

namespace rv {

class CharacterMission {
public:
    virtual ~CharacterMission() = default;

    // A target of `aTarget`'s type is gone, worth `aScore`.
    virtual void ProcessTarget(const std::string& aTarget, int32_t aScore) = 0;
    // The hero died in a story mission: the attempt fails.
    virtual void FailMission() = 0;
    // Milliseconds into the current mission attempt (gadgets record when they were taken).
    virtual int32_t MissionAttemptTime() = 0;
};

}  // namespace rv
