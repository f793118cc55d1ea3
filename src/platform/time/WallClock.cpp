/*
 * Supplies calendar time as whole seconds since 1970 UTC, and converts it to local days and to and
 * from ISO 8601 text. Time and UTC offset can each be fixed by the constructor, otherwise they
 * come from the operating system. The day methods build on UtcOffset, while the text conversions
 * need no clock instance.
 */
#include "platform/time/WallClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/app/EngineConfig.h"
#include "platform/scene/SystemRegistry.h"
#include "platform/scene/World.h"

namespace rv {

RV_SYSTEM_KIND(WallClock, SystemOrder::Storage - 1, [](World& world, const EngineConfig&) -> WorldSystem* {
    return world.AddSystem<WallClock>();
});

namespace {

// Rounds down where plain division rounds toward zero, so a time before 1970 lands in the right
// day: -1 / 86400 gives day -1, not day 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

}  // namespace

WallClock::WallClock(Source aSource, std::optional<int64_t> aUtcOffset)
    : source_(std::move(aSource)), utcOffset_(aUtcOffset) {}

int64_t WallClock::Now() const {
    if (source_) return source_();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The system offset is looked up for the given time, not for now, so daylight saving is taken as
// it stands at that moment.
int64_t WallClock::UtcOffset(int64_t aTime) const {
    if (utcOffset_) return *utcOffset_;
    const std::time_t t = static_cast<std::time_t>(aTime);
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_gmtoff;
}

// With an offset of 7200, 23:00 UTC on day 0 (82800) becomes 90000, which is already local day 1.
int64_t WallClock::LocalDay(int64_t aTime) const { return FloorDiv(aTime + UtcOffset(aTime), kDay); }

int64_t WallClock::NextLocalMidnight(int64_t aTime) const {
    const int64_t next = (LocalDay(aTime) + 1) * kDay;
    // Midnight in local time is that second less the offset in force then.
    return next - UtcOffset(next - UtcOffset(aTime));
}

const WallClock& WallClock::Of(const World& aWorld) {
    if (const WallClock* clock = aWorld.GetSystem<WallClock>()) return *clock;
    static const WallClock system;
    return system;
}

std::string WallClock::ToIso8601(int64_t aTime) {
    using namespace std::chrono;
    const sys_seconds t{seconds{aTime}};
    // Flooring keeps the time of day non-negative before 1970: -1 prints as 1969-12-31T23:59:59Z.
    const sys_days day = floor<days>(t);
    const year_month_day date{day};
    const hh_mm_ss clock{t - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

std::optional<int64_t> WallClock::FromIso8601(const std::string& aText) {
    using namespace std::chrono;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
    // Requiring 19 characters rejects short fields such as a one-digit month, and guarantees that
    // the substr below starts within the text.
    if (std::sscanf(aText.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &used) != 6 || used != 19)
        return std::nullopt;
    int64_t offset = 0;
    const std::string zone = aText.substr(19);
    if (zone != "Z") {
        int oh = 0, om = 0, zoneUsed = 0;
        if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') ||
            std::sscanf(zone.c_str() + 1, "%2d:%2d%n", &oh, &om, &zoneUsed) != 2 || zoneUsed != 5 || oh > 23 || om > 59)
            return std::nullopt;
        // The offset is subtracted at the end to get UTC: 1970-01-01T02:00:00+02:00 gives 7200 -
        // 7200 = 0.
        offset = (zone[0] == '-' ? -1 : 1) * (oh * 3600 + om * 60);
    }
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // The date check refuses days such as 30 February. The negative checks are needed because %2d
    // also accepts a sign, as in "-1".
    if (!date.ok() || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0) return std::nullopt;
    const int64_t days = sys_days{date}.time_since_epoch().count();
    return days * kDay + h * 3600 + mi * 60 + s - offset;
}

// Takes a day number as LocalDay returns it, with the offset already applied, so day 0 prints as
// 1970-01-01 in any zone.
std::string WallClock::DateText(int64_t aLocalDay) {
    using namespace std::chrono;
    const year_month_day date{sys_days{days{aLocalDay}}};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()));
    return text;
}

}  // namespace rv
