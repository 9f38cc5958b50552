#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "core/services/Global.h"
#include "TestEngine.h"
#include "core/devtools/TempTestingScript.h"
#include "engine/Clock.h"
#include "engine/Node.h"

namespace vellora {
namespace {

constexpr const char* Ready = "Timer Reward 01 ReadySprite!";

class TempTestingScriptTest : public testsupport::EngineTest {
protected:
    using Type = TempTestingScript::rewardType;

    TempTestingScriptTest() { Global::SetDebug(true); }  // as in a run with the developer tools

    static TempTestingScript::waitTime Wait(Type type, float minutes, float seconds) {
        TempTestingScript::waitTime wait;
        wait.type = type;
        wait.minutes = minutes;
        wait.seconds = seconds;
        return wait;
    }
    static std::uint64_t SecondsAgo(double seconds) {
        return static_cast<std::uint64_t>(engine::Clock::Current().LocalTicks() -
                                          static_cast<std::int64_t>(seconds * engine::Clock::TicksPerSecond));
    }
    static int Count(const testsupport::LogCapture& log, const std::string& text) {
        int count = 0;
        for (const auto& line : log.Lines()) count += line.text == text ? 1 : 0;
        return count;
    }
    TempTestingScript& Trial(std::vector<TempTestingScript::waitTime> rows) {
        auto& trial = TestScene().CreateRoot("Trial").AddComponent<TempTestingScript>();
        trial.rewardWaitTime = std::move(rows);
        return trial;
    }
};

TEST_F(TempTestingScriptTest, AStartThreeAndAHalfMinutesOldGivesThreeRewardsAndLeavesItThirtySecondsBack) {
    TempTestingScript::timerRewardLastOpen(SecondsAgo(210));
    testsupport::LogCapture log;
    TempTestingScript& trial = Trial({Wait(Type::QuestReward, 5, 0), Wait(Type::TimedReward, 0, 60)});
    Frames(1);  // starts: the check runs at once
    EXPECT_EQ(trial.totalWaitTime, (std::vector<std::uint64_t>{300'000, 60'000}));
    EXPECT_EQ(Count(log, Ready), 3);
    EXPECT_EQ(TempTestingScript::timerRewardLastOpen(), SecondsAgo(30));
    EXPECT_TRUE(log.Contains("Current timer for next reward at: 30 Seconds"));

    // Then once a second: the next reward once the minute is over.
    clock->AdvanceSeconds(29.0);
    Seconds(1.0);
    EXPECT_EQ(Count(log, Ready), 3);
    clock->AdvanceSeconds(2.0);
    Seconds(1.0);
    EXPECT_EQ(Count(log, Ready), 4);
}

// A start long past (a missing one reads as the year 1) or a wait of 0 would keep one check handing out rewards
// for ever; each check hands out at most maxTimedRewardCount.
TEST_F(TempTestingScriptTest, OneCheckHandsOutAtMostTheMostRewards) {
    const struct {
        const char* name;
        std::vector<TempTestingScript::waitTime> rows;
        std::size_t errors;
    } cases[] = {
        {"no stored start", {Wait(Type::TimedReward, 0, 60)}, 0},
        {"no timed row: a wait of 0", {Wait(Type::GameReward, 0, 60)}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::LogCapture log;
        // Off the frames: one check, called by hand.
        engine::Node& node = TestScene().CreateRoot(c.name);
        node.SetActive(false);
        auto& trial = node.AddComponent<TempTestingScript>();
        trial.rewardWaitTime = c.rows;
        trial.totalWaitTime = {60'000};
        trial.TimedRewardChecker();
        EXPECT_EQ(Count(log, Ready), 5);
        EXPECT_EQ(log.Errors().size(), c.errors);
        if (c.errors) {
            EXPECT_EQ(log.Errors()[0], "Total Wait Time -1");
        }
    }
}

}  // namespace
}  // namespace vellora
