/*
 * Derives local ticks and Unix milliseconds from two things a clock supplies: UTC ticks and the
 * zone offset at a given moment. The system clock takes them from the operating system, the manual
 * one from its own fields.
 */
#include "engine/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {

std::int64_t Clock::LocalTicks() const { return ToLocalTicks(UtcTicks()); }

std::int64_t Clock::ToLocalTicks(std::int64_t utcTicks) const {
    return utcTicks + LocalOffsetSeconds(utcTicks) * TicksPerSecond;
}

std::int64_t Clock::UtcUnixMilliseconds() const { return (UtcTicks() - UnixEpochTicks) / TicksPerMillisecond; }

std::shared_ptr<Clock> Clock::MakeDefault() { return std::make_shared<SystemClock>(); }

std::int64_t SystemClock::UtcTicks() const {
    // The system clock counts from 1970, so the nanoseconds are divided by 100 into ticks and
    // added to the epoch's tick count.
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return UnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

// The offset is looked up for the given moment, not for now, so daylight saving time is respected.
std::int64_t SystemClock::LocalOffsetSeconds(std::int64_t utcTicks) const {
    std::time_t seconds = static_cast<std::time_t>((utcTicks - UnixEpochTicks) / TicksPerSecond);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local.tm_gmtoff;
}

ManualClock::ManualClock(std::int64_t utcTicks, std::int64_t offsetSeconds)
    : utcTicks_(utcTicks), offsetSeconds_(offsetSeconds) {}

void ManualClock::AdvanceSeconds(double seconds) {
    utcTicks_ += static_cast<std::int64_t>(std::llround(seconds * static_cast<double>(TicksPerSecond)));
}

}  // namespace engine
