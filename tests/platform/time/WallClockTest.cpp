/*
 * Checks how WallClock turns seconds since 1970 into ISO 8601 text and back, how it finds local
 * days and midnights, and how it is looked up in a World. Where a clock object is needed, it is
 * built from a function that supplies the time and a zone offset in seconds, so the results don't
 * depend on the machine's own time or zone.
 */
#include <gtest/gtest.h>

#include "platform/scene/World.h"
#include "platform/time/WallClock.h"

namespace rv {
namespace {

// 2027-01-02T09:30:05Z
constexpr int64_t kSaturday = 1798882205;

TEST(WallClock, WritesAndReadsFullDatesAcrossMonthAndYearEnds) {
    struct Case {
        const char* text;
        int64_t time;
    } cases[] = {
        {"2027-01-02T09:30:05Z", kSaturday},
        {"2026-12-31T23:59:59Z", 1798761599},
        {"2027-01-01T00:00:00Z", 1798761600},
        {"2028-02-29T12:00:00Z", 1835438400},  // a leap day
        {"2027-03-01T00:00:00Z", 1803859200},
        {"1970-01-01T00:00:00Z", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WallClock::ToIso8601(c.time), c.text);
        EXPECT_EQ(WallClock::FromIso8601(c.text), c.time) << c.text;
    }
    // A day on: the text rolls over the month and the year, whatever the locale.
    EXPECT_EQ(WallClock::ToIso8601(1798761599 + WallClock::kDay), "2027-01-01T23:59:59Z");
    // The offset is taken off to reach UTC: 11:30:05 less two hours is 09:30:05, and below,
    // 04:30:05 plus five hours is the same moment.
    EXPECT_EQ(WallClock::FromIso8601("2027-01-02T11:30:05+02:00"), kSaturday);
    EXPECT_EQ(WallClock::FromIso8601("2027-01-02T04:30:05-05:00"), kSaturday);
}

TEST(WallClock, RefusesTextThatIsNotAFullTime) {
    // The near misses each break one rule, such as February 30, month 13, hour 24, no zone, text
    // after the Z, or a one-digit offset hour.
    for (const char* bad : {"", "Saturday", "1/2/2027 9:30:05 AM", "2027-02-30T00:00:00Z", "2027-13-01T00:00:00Z",
                            "2027-01-02T24:00:00Z", "2027-01-02T09:30:05", "2027-01-02T09:30:05Zjunk",
                            "2027-01-02T09:30:05+2:00", "2027-1-2T09:30:05Z"})
        EXPECT_FALSE(WallClock::FromIso8601(bad).has_value()) << bad;
}

TEST(WallClock, LocalDaysFollowTheTimeZone) {
    const WallClock utc([] { return kSaturday; }, 0);
    const WallClock tokyo([] { return kSaturday; }, 9 * 3600);
    const WallClock hawaii([] { return kSaturday; }, -10 * 3600);
    EXPECT_EQ(WallClock::DateText(utc.LocalDay(kSaturday)), "2027-01-02");
    EXPECT_EQ(WallClock::DateText(tokyo.LocalDay(kSaturday)), "2027-01-02");
    // At ten hours behind, 09:30:05 UTC is 23:30:05 on the day before.
    EXPECT_EQ(WallClock::DateText(hawaii.LocalDay(kSaturday)), "2027-01-01");
    EXPECT_EQ(WallClock::ToIso8601(utc.NextLocalMidnight(kSaturday)), "2027-01-03T00:00:00Z");
    // Tokyo is at 18:30:05 on January 2, so its next midnight, January 3 at 00:00, is 15:00 UTC on
    // January 2.
    EXPECT_EQ(WallClock::ToIso8601(tokyo.NextLocalMidnight(kSaturday)), "2027-01-02T15:00:00Z");
    EXPECT_EQ(WallClock::ToIso8601(hawaii.NextLocalMidnight(kSaturday)), "2027-01-02T10:00:00Z");
}

TEST(WallClock, TheWorldsOwnClockIsTheOneRead) {
    World world;
    int64_t now = 5;
    world.AddSystem<WallClock>([&] { return now; }, 0);
    EXPECT_EQ(WallClock::Of(world).Now(), 5);
}

}  // namespace
}  // namespace rv
