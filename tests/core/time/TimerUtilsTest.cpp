/*
 * Checks the arithmetic and texts that timers and labels build on: wait lengths, remaining time,
 * progress ratio and unit names. Start stamps are local clock ticks of 100 ns, waits are
 * milliseconds and displayed times are whole seconds, so many expectations pin down a conversion
 * between them. Time moves only when a test advances the manual clock.
 */
#include <memory>

#include <gtest/gtest.h>

#include "ServicesScope.h"
#include "core/time/TimerUtils.h"
#include "engine/Clock.h"

namespace {

using vellora::TimerUtils;

class TimerUtilsTest : public ::testing::Test {
protected:
    std::uint64_t Now() const { return static_cast<std::uint64_t>(clock->LocalTicks()); }
    testsupport::ServicesScope scope;
    // Bound to a member of scope, so scope has to be declared first: members are initialised in
    // the order of declaration.
    const std::shared_ptr<engine::ManualClock>& clock = scope.clock;
};

TEST_F(TimerUtilsTest, WaitLengthsAndUnitSplits) {
    EXPECT_EQ(TimerUtils::GetWaitTimeInMs(30, 0, 0, 0), 30'000);
    EXPECT_EQ(TimerUtils::GetWaitTimeInMs(0, 0, 0, 1), 86'400'000);
    EXPECT_EQ(TimerUtils::GetWaitTimeInMs(0, 0, 0, 30), 2'592'000'000LL) << "past 32 bits";
    // 90,061 s is 86,400 + 3,600 + 60 + 1, so each unit comes out as 1 once the larger ones are
    // taken off.
    EXPECT_EQ(TimerUtils::GetDaysLeft(90'061), 1);
    EXPECT_EQ(TimerUtils::GetHoursLeft(90'061), 1);
    EXPECT_EQ(TimerUtils::GetMinutesLeft(90'061), 1);
    EXPECT_EQ(TimerUtils::GetSecondsLeft(90'061), 1);
    EXPECT_EQ(TimerUtils::addDays(1), 864'000'000'000LL);
    EXPECT_EQ(TimerUtils::WaitTimeMs2ULong(1'500), 15'000'000u);
}

TEST_F(TimerUtilsTest, RemainingSecondsAndReadiness) {
    std::uint64_t start = Now();
    clock->AdvanceSeconds(3.001);  // 1,999 ms left of 5,000
    EXPECT_EQ(TimerUtils::GetTotalSeconds(start, 5'000, 0), 1u);
    // The last argument is added in seconds to the remainder: 1,999 ms gives 1 whole second, plus
    // 2 is 3.
    EXPECT_EQ(TimerUtils::GetTotalSeconds(start, 5'000, 2), 3u);
    clock->AdvanceSeconds(1.999);  // exactly 5,000 ms
    EXPECT_FALSE(TimerUtils::isRewardReady(start, 5'000)) << "at exactly zero the wait is not over";
    EXPECT_EQ(TimerUtils::GetTotalSeconds(start, 5'000, 0), 0u);
    clock->AdvanceSeconds(0.001);
    EXPECT_TRUE(TimerUtils::isRewardReady(start, 5'000));
    clock->AdvanceSeconds(100000);
    // Long after the end the unsigned remainder has to stay at 0 and not wrap round to a huge
    // number.
    EXPECT_EQ(TimerUtils::GetTotalSeconds(start, 5'000, 0), 0u);
}

TEST_F(TimerUtilsTest, ClockSetBackBeforeTheStartDoesNotFinishTheWait) {
    std::uint64_t start = Now();
    clock->AdvanceSeconds(-3600);
    EXPECT_FALSE(TimerUtils::isRewardReady(start, 5'000));
    // The clock now reads an hour before the start, yet the remainder is held to the full 5 s wait
    // and does not become 3,605 s.
    EXPECT_EQ(TimerUtils::GetTotalSeconds(start, 5'000, 0), 5u);
    EXPECT_EQ(TimerUtils::totalSecondsPassed(static_cast<std::int64_t>(start)), 0);
}

TEST_F(TimerUtilsTest, RatioAndCompletionStayInRange) {
    auto start = static_cast<std::int64_t>(Now());
    clock->AdvanceSeconds(300);
    EXPECT_FLOAT_EQ(TimerUtils::TimeRatio(start, 600'000), 0.5f);
    EXPECT_FLOAT_EQ(TimerUtils::TimeRatio(start, 0), 1.0f) << "a zero wait divides by nothing";
    // 30 days is beyond 2^31 ms.
    EXPECT_EQ(TimerUtils::CompletionTime(1'000, 2'592'000'000.0f), 1'000u + 2'592'000'000ULL * 10'000);
}

struct TextCase {
    std::uint64_t seconds;
    bool shortHand;
    const char* expected;
};

TEST_F(TimerUtilsTest, TwoLargestUnitTexts) {
    // Smaller units are dropped, so 3,725 s loses its 5 seconds. An amount of 0 takes the
    // singular, as in "0 Hour" and "0 Second".
    const TextCase cases[] = {
        {90'061, false, "1 Day 1 Hour"}, {172'800, false, "2 Days 0 Hour"}, {3'725, false, "1 Hour 2 Minutes"},
        {65, false, "1 Minute 5 Seconds"}, {5, false, "5 Seconds"},        {0, false, "0 Second"},
        {1, false, "1 Second"},          {2, false, "2 Seconds"},          {3'725, true, "1H 2M"},
        {5, true, "5S"},                 {86'400, true, "1D 0H"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimerUtils::ShowTimeString(c.seconds, c.shortHand), c.expected) << c.seconds;
    }
}

TEST_F(TimerUtilsTest, CompactTexts) {
    EXPECT_EQ(TimerUtils::EvaluateTime(3'725), " 1h 2m 5s");
    EXPECT_EQ(TimerUtils::EvaluateTime(59), " 59s");
    EXPECT_EQ(TimerUtils::EvaluateTime(0), " 0s");
    // Leading zero units are left out, and from a day upwards the seconds are too.
    EXPECT_EQ(TimerUtils::EvaluateTime(86'400), " 1d 0h 0m");
    EXPECT_EQ(TimerUtils::EvaluateTime(61), " 1m 1s");
}

TEST_F(TimerUtilsTest, UnitNamesRejectAnUnknownUnit) {
    EXPECT_EQ(TimerUtils::GetTimeName(1, false, TimerUtils::TimeEnum::Day), " Day ");
    // 3,601 s leaves 1 in the seconds place, but the plural follows the total.
    EXPECT_EQ(TimerUtils::GetTimeName(std::int64_t{3601}, false, TimerUtils::TimeEnum::Second), " Seconds ");
    EXPECT_THROW(TimerUtils::GetTimeName(1, false, static_cast<TimerUtils::TimeEnum>(7)), std::out_of_range);
}

}  // namespace
