#pragma once
#include <cstdint>
#include <memory>

#include "engine/ServiceSlot.h"

namespace engine {

// Wall clocks. Times are 64-bit counts of 100-nanosecond ticks since 0001-01-01 00:00:00, the stamp form the
// game stores; UTC and the device's local wall time differ by the device's zone offset. The program reads one
// clock, Clock::Current(): the system clock unless the run (or a test) installed another.
class Clock : public ServiceSlot<Clock> {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    virtual ~Clock() = default;

    virtual std::int64_t UtcTicks() const = 0;
    // Seconds the device's local wall clock is ahead of UTC at the given UTC moment.
    virtual std::int64_t LocalOffsetSeconds(std::int64_t utcTicks) const = 0;

    std::int64_t LocalTicks() const;
    std::int64_t UtcUnixMilliseconds() const;
    std::int64_t ToLocalTicks(std::int64_t utcTicks) const;

    // The system clock.
    static std::shared_ptr<Clock> MakeDefault();
};

class SystemClock : public Clock {
public:
    std::int64_t UtcTicks() const override;
    std::int64_t LocalOffsetSeconds(std::int64_t utcTicks) const override;
};

// A clock that moves only when told: tests and the headless driver jump it hours ahead.
class ManualClock : public Clock {
public:
    explicit ManualClock(std::int64_t utcTicks = UnixEpochTicks + 1'767'225'600LL * TicksPerSecond,
                         std::int64_t offsetSeconds = 0);

    std::int64_t UtcTicks() const override { return utcTicks_; }
    std::int64_t LocalOffsetSeconds(std::int64_t) const override { return offsetSeconds_; }

    void SetUtcTicks(std::int64_t ticks) { utcTicks_ = ticks; }
    void SetOffsetSeconds(std::int64_t seconds) { offsetSeconds_ = seconds; }
    void AdvanceSeconds(double seconds);

private:
    std::int64_t utcTicks_;
    std::int64_t offsetSeconds_;
};

}  // namespace engine
