#pragma once
#include <cstdint>
#include <string>

namespace vellora {

// Countdown arithmetic and texts for every wait in the game. Stamps are tick stamps of the device's local wall
// clock; waits are milliseconds. "Now" is the current local tick stamp.
class TimerUtils {
public:
    enum class TimeEnum { Day = 0, Hour = 1, Minute = 2, Second = 3 };

    // --- arithmetic
    static std::int64_t GetWaitTimeInMs(int seconds, int minutes, int hours, int days);
    static double secondsLeftFunc(std::uint64_t lastOpen, double totalWaitTimeMS);
    static bool isRewardReady(std::uint64_t lastOpen, double totalWaitTimeMS);
    static std::uint64_t GetTotalSeconds(std::uint64_t startTime, std::uint64_t totalWaitTimeMS,
                                         std::uint64_t addExtraSeconds);
    static std::uint64_t CompletionTime(std::uint64_t startTime, float totalWaitTimeMS);
    static int GetDaysLeft(std::uint64_t seconds);
    static int GetHoursLeft(std::uint64_t seconds);
    static int GetMinutesLeft(std::uint64_t seconds);
    static int GetSecondsLeft(std::uint64_t seconds);
    static float TimeRatio(std::int64_t startTime, std::int64_t totalWaitTimeMs);
    static int totalSecondsPassed(std::int64_t startTime);
    static std::uint64_t WaitTimeMs2ULong(int totalWaitTimeMS);
    static std::int64_t addDays(int days2Add);

    // Whole milliseconds since `startTime`; a clock set back before the start counts as no time passed.
    static std::uint64_t ElapsedMs(std::uint64_t startTime);

    // --- texts
    static std::string GetTimeName(int amount, bool shortHand, TimeEnum type);
    static std::string GetTimeName(std::int64_t getTotalSeconds, bool shortHand, TimeEnum type);
    static std::string& AddTimeInfo(std::string& sb, int amount, bool shortHand, TimeEnum type);
    static std::string ShowTimeString(std::uint64_t totalSeconds, bool shortHand);
    static std::string ShowTime(std::uint64_t waitTime, bool shortHand);
    static std::string ShowTime(std::uint64_t startTime, std::uint64_t totalWaitTimeMS, bool shortHand,
                                std::uint64_t addExtraSeconds);
    static std::string EvaluateTime(std::uint64_t seconds);
};

}  // namespace vellora
