#pragma once
// The calendar time of the player's device, for rules that run over real days (daily rewards).
// Frame time never reads it. Tests install one with a fixed source, so nothing depends on the
// machine's clock there.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/scene/WorldSystem.h"

namespace rv {

class World;

class WallClock : public WorldSystem {
public:
    // Seconds since 1970-01-01T00:00:00Z.
    using Source = std::function<int64_t()>;
    static constexpr int64_t kDay = 86400;

    // `aSource` unset reads the system clock; `aUtcOffset` unset reads the device's time zone.
    explicit WallClock(Source aSource = nullptr, std::optional<int64_t> aUtcOffset = std::nullopt);

    int64_t Now() const;
    // Seconds east of UTC at `aTime` in the player's time zone.
    int64_t UtcOffset(int64_t aTime) const;
    // The local calendar day of `aTime`, counted from 1970-01-01 (local midnights bound it).
    int64_t LocalDay(int64_t aTime) const;
    // The first second of the local day after the one holding `aTime`.
    int64_t NextLocalMidnight(int64_t aTime) const;

    // The world's clock, or the system's own when the world has none.
    static const WallClock& Of(const World& aWorld);

    // "2027-01-02T09:30:05Z": the same text in every locale and every year.
    static std::string ToIso8601(int64_t aTime);
    // Reads the text ToIso8601 writes (and a numeric "+hh:mm" / "-hh:mm" offset for "Z"); none
    // for anything else, including impossible dates such as February 30.
    static std::optional<int64_t> FromIso8601(const std::string& aText);
    // "2027-01-02" for a local day of LocalDay.
    static std::string DateText(int64_t aLocalDay);

private:
    Source source_;
    std::optional<int64_t> utcOffset_;
};

}  // namespace rv
