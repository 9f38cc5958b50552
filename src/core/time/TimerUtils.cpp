/*
 * Works out how much of a wait is left and turns it into text. ElapsedMs reads the clock and is
 * the base for the other countdown sums; the results in seconds are split into days, hours,
 * minutes and seconds, then joined by ShowTimeString or EvaluateTime. Nothing is stored between
 * calls. Stamps count 10,000 ticks to the millisecond, so waits must be scaled before they are
 * added to one.
 */
#include "core/time/TimerUtils.h"

#include <cmath>
#include <stdexcept>

#include "engine/Clock.h"

namespace vellora {

namespace {
constexpr std::uint64_t TicksPerMs = 10'000;

std::uint64_t NowTicks() { return static_cast<std::uint64_t>(engine::Clock::Current().LocalTicks()); }

// The digit picks the value, so a pattern must not name an index beyond the list. " {0}m {1}s"
// with 2 and 5 gives " 2m 5s".
std::string Format(const char* pattern, std::initializer_list<std::uint64_t> values) {
    // Patterns hold {0}, {1}, {2} in order.
    std::string out;
    auto it = values.begin();
    for (const char* p = pattern; *p; ++p) {
        if (p[0] == '{' && p[1] >= '0' && p[1] <= '9' && p[2] == '}') {
            out += std::to_string(*(it + (p[1] - '0')));
            // Skips the digit and the brace; the loop's own step moves past the opening one.
            p += 2;
        } else {
            out += *p;
        }
    }
    return out;
}
}  // namespace

std::int64_t TimerUtils::GetWaitTimeInMs(int seconds, int minutes, int hours, int days) {
    // Widened before multiplying: 25 days are 2,160,000,000 ms, more than a 32-bit int holds.
    return static_cast<std::int64_t>(seconds) * 1'000 + static_cast<std::int64_t>(minutes) * 60'000 +
           static_cast<std::int64_t>(hours) * 3'600'000 + static_cast<std::int64_t>(days) * 86'400'000;
}

std::uint64_t TimerUtils::ElapsedMs(std::uint64_t startTime) {
    std::uint64_t now = NowTicks();
    // Compared first, because the unsigned subtraction would wrap for a start in the future.
    return now > startTime ? (now - startTime) / TicksPerMs : 0;
}

// Keeps the fraction and goes negative once the wait is over: 5,000 ms with 5,250 elapsed gives
// -0.25.
double TimerUtils::secondsLeftFunc(std::uint64_t lastOpen, double totalWaitTimeMS) {
    return (totalWaitTimeMS - static_cast<double>(ElapsedMs(lastOpen))) / 1'000.0;
}

bool TimerUtils::isRewardReady(std::uint64_t lastOpen, double totalWaitTimeMS) {
    // Strictly below zero: a 5,000 ms wait is not ready at 5,000 ms elapsed but is at 5,001.
    // GetTotalSeconds, which rounds down, already reports 0 from 4,001 ms on.
    return secondsLeftFunc(lastOpen, totalWaitTimeMS) < 0.0;
}

std::uint64_t TimerUtils::GetTotalSeconds(std::uint64_t startTime, std::uint64_t totalWaitTimeMS,
                                          std::uint64_t addExtraSeconds) {
    std::uint64_t total = totalWaitTimeMS + addExtraSeconds * 1'000;
    std::uint64_t elapsed = ElapsedMs(startTime);
    // The test keeps the unsigned difference from wrapping once the wait has passed.
    return elapsed >= total ? 0 : (total - elapsed) / 1'000;
}

std::uint64_t TimerUtils::CompletionTime(std::uint64_t startTime, float totalWaitTimeMS) {
    // Whole milliseconds, kept in 64 bits so that waits beyond 24.8 days stay right.
    double wait = totalWaitTimeMS > 0.0f ? std::trunc(static_cast<double>(totalWaitTimeMS)) : 0.0;
    // A wait of 1,500.7 ms adds 1,500 ms, or 15,000,000 ticks. Negative waits add nothing.
    return startTime + static_cast<std::uint64_t>(wait) * TicksPerMs;
}

// These four split one total: 93,784 s is 1 day, 2 hours, 3 minutes and 4 seconds. Days are not
// wrapped, the others are remainders within the next larger unit.
int TimerUtils::GetDaysLeft(std::uint64_t seconds) { return static_cast<int>(seconds / 86'400); }
int TimerUtils::GetHoursLeft(std::uint64_t seconds) { return static_cast<int>((seconds / 3'600) % 24); }
int TimerUtils::GetMinutesLeft(std::uint64_t seconds) { return static_cast<int>((seconds / 60) % 60); }
int TimerUtils::GetSecondsLeft(std::uint64_t seconds) { return static_cast<int>(seconds % 60); }

float TimerUtils::TimeRatio(std::int64_t startTime, std::int64_t totalWaitTimeMs) {
    std::int64_t waitSeconds = totalWaitTimeMs / 1'000;
    // A wait shorter than a second is over as soon as it is asked about.
    if (waitSeconds <= 0) return 1.0f;
    auto remaining = GetTotalSeconds(static_cast<std::uint64_t>(startTime), static_cast<std::uint64_t>(totalWaitTimeMs), 0);
    // Elapsed share, moving in steps of a second: 10,000 ms with 4,000 elapsed leaves 6 s and
    // gives 0.4.
    return 1.0f - static_cast<float>(remaining) / static_cast<float>(waitSeconds);
}

int TimerUtils::totalSecondsPassed(std::int64_t startTime) {
    return static_cast<int>(ElapsedMs(static_cast<std::uint64_t>(startTime)) / 1'000);
}

std::uint64_t TimerUtils::WaitTimeMs2ULong(int totalWaitTimeMS) {
    // Widened first, since 300,000 ms are already 3,000,000,000 ticks, too many for a 32-bit int.
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(totalWaitTimeMS)) * TicksPerMs;
}

// One day is 86,400,000 ms times 10,000 ticks; a negative count gives a negative offset.
std::int64_t TimerUtils::addDays(int days2Add) { return static_cast<std::int64_t>(days2Add) * 864'000'000'000LL; }

std::string TimerUtils::GetTimeName(int amount, bool shortHand, TimeEnum type) {
    // Zero takes the singular, as in "0 Minute". The names end in a space so that parts can be
    // strung together.
    bool plural = amount > 1;
    switch (type) {
        case TimeEnum::Day: return shortHand ? "D " : (plural ? " Days " : " Day ");
        case TimeEnum::Hour: return shortHand ? "H " : (plural ? " Hours " : " Hour ");
        case TimeEnum::Minute: return shortHand ? "M " : (plural ? " Minutes " : " Minute ");
        case TimeEnum::Second: return shortHand ? "S " : (plural ? " Seconds " : " Second ");
    }
    // Reached only by a value outside the four units.
    throw std::out_of_range("type");
}

std::string TimerUtils::GetTimeName(std::int64_t getTotalSeconds, bool shortHand, TimeEnum type) {
    return GetTimeName(static_cast<int>(static_cast<std::int32_t>(getTotalSeconds)), shortHand, type);
}

std::string& TimerUtils::AddTimeInfo(std::string& sb, int amount, bool shortHand, TimeEnum type) {
    sb += std::to_string(amount);
    sb += GetTimeName(amount, shortHand, type);
    return sb;
}

// Shows the two largest units that matter: 93,784 s gives "1 Day 2 Hours", or "1D 2H" in short.
// Below an hour the minutes are left out when zero, so 59 s gives "59 Seconds".
std::string TimerUtils::ShowTimeString(std::uint64_t totalSeconds, bool shortHand) {
    int d = GetDaysLeft(totalSeconds);
    int h = GetHoursLeft(totalSeconds);
    int m = GetMinutesLeft(totalSeconds);
    std::string sb;
    if (d != 0) {
        AddTimeInfo(sb, d, shortHand, TimeEnum::Day);
        AddTimeInfo(sb, h, shortHand, TimeEnum::Hour);
    } else if (h != 0) {
        AddTimeInfo(sb, h, shortHand, TimeEnum::Hour);
        AddTimeInfo(sb, m, shortHand, TimeEnum::Minute);
    } else {
        if (m != 0) AddTimeInfo(sb, m, shortHand, TimeEnum::Minute);
        AddTimeInfo(sb, GetSecondsLeft(totalSeconds), shortHand, TimeEnum::Second);
    }
    // Drops the trailing space of the last unit name. Each branch adds at least one part, so the
    // text is not empty here.
    sb.pop_back();
    return sb;
}

std::string TimerUtils::ShowTime(std::uint64_t waitTime, bool shortHand) { return ShowTimeString(waitTime, shortHand); }

std::string TimerUtils::ShowTime(std::uint64_t startTime, std::uint64_t totalWaitTimeMS, bool shortHand,
                                 std::uint64_t addExtraSeconds) {
    return ShowTimeString(GetTotalSeconds(startTime, totalWaitTimeMS, addExtraSeconds), shortHand);
}

// Up to three units behind a leading space: 93,784 s gives " 1d 2h 3m" with the seconds dropped,
// 3,661 s gives " 1h 1m 1s", and 0 gives " 0s".
std::string TimerUtils::EvaluateTime(std::uint64_t seconds) {
    std::uint64_t d = static_cast<std::uint64_t>(GetDaysLeft(seconds));
    std::uint64_t h = static_cast<std::uint64_t>(GetHoursLeft(seconds));
    std::uint64_t m = static_cast<std::uint64_t>(GetMinutesLeft(seconds));
    std::uint64_t s = seconds % 60;
    if (d != 0) return Format(" {0}d {1}h {2}m", {d, h, m});
    if (h != 0) return Format(" {0}h {1}m {2}s", {h, m, s});
    if (m != 0) return Format(" {0}m {1}s", {m, s});
    return Format(" {0}s", {s});
}

}  // namespace vellora
