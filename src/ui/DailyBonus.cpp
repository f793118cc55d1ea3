/*
 * Pays tickets for whole days spent away, once, when the component wakes. Awake passes the world's
 * clock and the preference store to the static Launch, which measures the gap since the stored
 * launch time, adds the tickets, sets the bonus flag, moves the launch time on and saves.
 */
#include "ui/DailyBonus.h"

#include <algorithm>

#include "core/ArchiveData.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/time/WallClock.h"

namespace rv {

RV_COMPONENT_KIND(DailyBonus);

int32_t DailyBonus::Launch(PreferenceStore& aStore, int64_t aNow) {
    if (!WallClock::FromIso8601(aStore.GetString("nextDate", "")))
        aStore.SetString("nextDate", WallClock::ToIso8601(aNow + WallClock::kDay));
    const int64_t last = WallClock::FromIso8601(aStore.GetString("lastPlayed", "")).value_or(aNow);
    const int64_t hours = std::max<int64_t>(0, (aNow - last) / 3600);
    // The division drops the part of a day: 47 hours give 1 ticket. The limit of 10000 keeps the
    // result well inside 32 bits.
    const int32_t tickets = static_cast<int32_t>(std::min<int64_t>(hours / 24, 10000));
    aStore.SetString("lastPlayed", WallClock::ToIso8601(std::max(last, aNow)));
    if (tickets > 0) aStore.SetInt("Tickets", std::max(0, aStore.GetInt("Tickets", 0)) + tickets);
    aStore.SetString("giveBonus", tickets > 0 ? "true" : "false");
    aStore.Save();
    return tickets;
}

void DailyBonus::Awake() {
    if (!ArchiveData::HasInstance()) {
        Log::Error("DailyBonus", "No preference store: the bonus timer cannot run");
        return;
    }
    const int32_t tickets = Launch(ArchiveData::GetInstance().store(), WallClock::Of(world()).Now());
    if (tickets > 0) Log::Info("DailyBonus", Str(tickets, " ticket(s) for the days since the last launch"));
}

}  // namespace rv
