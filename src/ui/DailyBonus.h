#pragma once
// A second bonus timer that runs where it is placed: each whole 24 hours since the last launch
// earns a ticket ("Tickets") and raises "giveBonus". Times are ISO-8601 ("lastPlayed",
// "nextDate"); "lastPlayed" never moves back, so a clock set back and then forward again earns
// nothing it had not earned already.
#include <cstdint>

#include "platform/scene/Component.h"

namespace rv {

class PreferenceStore;

class DailyBonus : public Component {
public:
    // The launch step; returns the tickets earned by it.
    static int32_t Launch(PreferenceStore& aStore, int64_t aNow);

    void Awake() override;
};

}  // namespace rv
