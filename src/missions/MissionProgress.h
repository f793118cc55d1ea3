#pragma once
// What a mission hands on to the player's lasting progress: the owned shop items, the saved
// progress text and the medals. The progress layer answers, through the game's wiring.
#include <cstdint>

namespace rv {

class MissionProgress {
public:
    virtual ~MissionProgress() = default;

    // Gives the hero the shop items the player owns.
    virtual void ApplyShopItems() = 0;
    // Writes the progress text to the device (the user-data save). A failed or aborted attempt
    // calls it; a completion is written by the results flow, which adds the attempt's kills first.
    virtual void PersistProgress() = 0;
    // One step of progress for medal N; `onlyWhileOpen` skips a medal already obtained.
    virtual void MedalProgress(int32_t aMedal, bool onlyWhileOpen) = 0;
};

}  // namespace rv
