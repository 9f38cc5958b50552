/*
 * Checks how long each kind of reward has to wait, the announcements made while it waits and the
 * checks on the waits file. Make builds a checker and writes both of its events into one list,
 * seen, so the last entry tells whether the reward was ready at the latest check. Time is moved
 * through the clock and through frames, and the start of a wait is kept in the settings as text.
 */
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TempDir.h"
#include "core/data/DataError.h"
#include "engine/Clock.h"
#include "platform/settings/Settings.h"
#include "progression/timedreward/VLRewardChecker.h"
#include "shell/ShellServicesFixture.h"

namespace vellora {
namespace {

using Type = VLRewardChecker::rewardType;

class VLRewardCheckerTest : public testing::ShellServicesTest {
protected:
    VLRewardChecker& Make(std::vector<VLRewardChecker::waitTime> waits) {
        auto& made = TestScene().CreateRoot("Checker").AddComponent<VLRewardChecker>();
        // The waits and both subscriptions come before the first frame, so nothing the checker
        // announces from then on is missed.
        made.rewardWaitTime = std::move(waits);
        ready = made.TimmerRewardReady.Subscribe([this] { seen.push_back("ready"); });
        notReady = made.TimmerRewardNotReady.Subscribe([this](const std::string& left) { seen.push_back(left); });
        Frames(1);
        return made;
    }

    std::vector<std::string> seen;
    engine::Subscription ready, notReady;
};

TEST_F(VLRewardCheckerTest, WaitsCutEachPartToAWholeNumberAndTheFirstEntryOfAKindCounts) {
    VLRewardChecker& checker =
        Make({{Type::GameReward, 1.9f, 2.5f, 3.99f, 4.2f}, {Type::TimedReward, 0, 1, 0, 0}, {Type::GameReward, 9, 0, 0, 0}});
    // The parts 1.9, 2.5, 3.99 and 4.2 become 1 day, 2 hours, 3 minutes and 4 seconds, or
    // 93,784,000 ms. The later entry of 9 days for the same kind is ignored.
    EXPECT_EQ(checker.GetTotalWaitTime(Type::GameReward), 86'400'000u + 2 * 3'600'000u + 3 * 60'000u + 4'000u);
    EXPECT_EQ(checker.GetTotalWaitTime(Type::TimedReward), 3'600'000u);
    testsupport::LogCapture log;
    // A kind without an entry waits 0 ms and logs an error, but does not throw.
    EXPECT_EQ(checker.GetTotalWaitTime(Type::QuestReward), 0u);
    EXPECT_TRUE(log.Contains(VLRewardChecker::MissingWaitError));
}

TEST_F(VLRewardCheckerTest, EverySecondTheTimedRewardSaysTheTimeLeftUntilItsWaitHasPassed) {
    Make({{Type::TimedReward, 0, 1, 0, 0}});
    VLRewardChecker::SetTime(Type::TimedReward);
    // Just over one second at 60 frames a second, enough for a check to take place.
    Frames(61);
    ASSERT_FALSE(seen.empty());
    EXPECT_NE(seen.back(), "ready");
    // One second past the hour's wait; the frames after it are needed for the next check to
    // notice.
    clock->AdvanceSeconds(3601);
    Frames(61);
    EXPECT_EQ(seen.back(), "ready");
}

TEST_F(VLRewardCheckerTest, AStartNeverStoredIsStoredAsNothing) {
    Make({{Type::TimedReward, 0, 1, 0, 0}});
    Frames(61);
    EXPECT_EQ(platform::Settings::Current().GetString(VLRewardChecker::TimedKey), "0");
    EXPECT_EQ(seen.back(), "ready");  // a wait counted from the beginning of time has passed
}

TEST_F(VLRewardCheckerTest, TheWaitsFileIsCheckedWhenLoaded) {
    testsupport::TempDir dir;
    const auto file = dir.Path() / "waits.json";
    // An unknown kind and a negative part must each be refused at load.
    const struct {
        const char* text;
        bool good;
    } cases[] = {
        {R"({"rewardWaitTime": [{"type": "TimedReward", "days": 0, "hours": 4, "minutes": 0, "seconds": 0}]})", true},
        {R"({"rewardWaitTime": [{"type": "Weekly", "days": 0, "hours": 4, "minutes": 0, "seconds": 0}]})", false},
        {R"({"rewardWaitTime": [{"type": "TimedReward", "days": -1, "hours": 4, "minutes": 0, "seconds": 0}]})", false},
    };
    for (const auto& each : cases) {
        std::ofstream(file) << each.text;
        if (each.good) {
            EXPECT_EQ(VLRewardChecker::Load(file).size(), 1u);
        } else {
            EXPECT_THROW(VLRewardChecker::Load(file), DataError) << each.text;
        }
    }
}

}  // namespace
}  // namespace vellora
