/*
 * Asks RegionStatus for the EEA status under different configurations and checks both the answer
 * and its timing. The status is read from one configuration key, and a value that is not a known
 * name gives Unknown and a log message. The answer comes through a callback in a later frame, or
 * later still when a latency is scripted on the test clock.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "LogCapture.h"
#include "TestEngine.h"
#include "platform/mobile/RegionStatus.h"

namespace platform {
namespace {

class RegionStatusTest : public testsupport::EngineTest {
protected:
    // The callback writes to a local variable, so one frame is run before returning. An empty
    // result means that no answer came in that frame.
    std::optional<EEARegionStatus> Ask() {
        std::optional<EEARegionStatus> answer;
        RegionStatus::Current().CheckEEARegionStatus([&](EEARegionStatus status) { answer = status; });
        EXPECT_FALSE(answer) << "answered inside the call";
        Frames(1);
        return answer;
    }
};

TEST_F(RegionStatusTest, TheConfiguredStatusAnswersTheFrameAfterTheQuestion) {
    // Nothing is configured yet, so this is the answer for a missing key.
    EXPECT_EQ(Ask(), EEARegionStatus::Unknown);
    const struct {
        const char* configured;
        EEARegionStatus answer;
    } cases[] = {
        {"Unknown", EEARegionStatus::Unknown},
        {"InEEA", EEARegionStatus::InEEA},
        {"NotInEEA", EEARegionStatus::NotInEEA},
    };
    for (const auto& c : cases) {
        scope.Configure({{RegionStatus::ConfigKey, c.configured}});
        EXPECT_EQ(Ask(), c.answer) << c.configured;
    }
    testsupport::LogCapture logs;
    // Names are matched with their case: the small first letter is enough to make the value
    // unknown.
    scope.Configure({{RegionStatus::ConfigKey, "inEEA"}});
    EXPECT_EQ(Ask(), EEARegionStatus::Unknown);
    EXPECT_TRUE(logs.Contains("none of Unknown, InEEA, NotInEEA"));
}

TEST_F(RegionStatusTest, AScriptedDelayHoldsTheAnswerBackUntilItHasPassed) {
    scope.Configure({{RegionStatus::ConfigKey, "NotInEEA"}});
    RegionStatus::Current().Control().SetLatency({1, 2.0});
    std::optional<EEARegionStatus> answer;
    RegionStatus::Current().CheckEEARegionStatus([&](EEARegionStatus status) { answer = status; });
    // 1.5 of the 2.0 seconds have passed, so frames alone must not release the answer. The next
    // step brings the total to 2.5.
    clock->AdvanceSeconds(1.5);
    Frames(3);
    EXPECT_FALSE(answer);
    clock->AdvanceSeconds(1.0);
    Frames(1);
    EXPECT_EQ(answer, EEARegionStatus::NotInEEA);
}

}  // namespace
}  // namespace platform
