#pragma once
#include <cstdint>

namespace engine {

// A point in time as 100-ns ticks since 0001-01-01 00:00:00 with the kind of clock it was read from, as the
// saved record and the stamps of the game carry them. The zero date is ticks 0.
struct DateTime {
    enum class Kind { Unspecified = 0, Utc = 1, Local = 2 };

    std::int64_t ticks = 0;
    Kind kind = Kind::Unspecified;

    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
    static constexpr std::int64_t TicksPerDay = 864'000'000'000;
    // The last moment a date can hold, 9999-12-31 23:59:59.9999999; the first is the zero date.
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

    static DateTime Utc(std::int64_t ticks) { return {ticks, Kind::Utc}; }
    static DateTime FromUnixSeconds(std::int64_t seconds) { return Utc(UnixEpochTicks + seconds * TicksPerSecond); }

    bool IsZero() const { return ticks == 0; }
    bool operator==(const DateTime&) const = default;
};

}  // namespace engine
